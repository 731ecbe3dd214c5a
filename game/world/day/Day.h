#pragma once
// The day object of a fishing map: the gradients and the fog curve over the
// day position (0..1) and the materials the day controller colours with them.
#include <memory>

#include "engine/scene/Clone.h"
#include "engine/world/AnimationCurve.h"
#include "engine/world/Gradient.h"
#include "engine/world/Material.h"

class Day : public engine::Cloneable<Day> {
public:
    void awake() override;
    void Dispose() { Dispose(true); }

    engine::Gradient graDirLight;
    engine::AnimationCurve curveFogEnd;
    engine::Gradient graAmbient;
    engine::Gradient graSkyTop;
    engine::Gradient graSkyBottom;
    engine::Gradient graFog;
    engine::Gradient graLightRay;
    engine::Gradient graWaterBackTop;
    engine::Gradient graWaterBackBottom;
    engine::Gradient graWaterFrontTop;
    engine::Gradient graWaterFrontBottom;
    engine::Gradient gra3dGroundObj;
    engine::Gradient gra3dWaterObj;
    std::shared_ptr<engine::Material> matSky;
    std::shared_ptr<engine::Material> matLightRay;
    std::shared_ptr<engine::Material> matWaterBack;
    std::shared_ptr<engine::Material> matWaterFront;
    std::shared_ptr<engine::Material> mat3dGroundObj;
    std::shared_ptr<engine::Material> mat3dWaterObj;

protected:
    virtual void Dispose(bool disposing);
};
