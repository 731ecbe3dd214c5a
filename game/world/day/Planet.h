#pragma once
// The sun and the moon: one turn a day, and the glow and flare strength of
// both over the day position of the play scene's day controller.
#include <memory>

#include "engine/scene/Clone.h"
#include "engine/world/AnimationCurve.h"
#include "engine/world/Material.h"

class PlayScene;

class Planet : public engine::Cloneable<Planet> {
public:
    void awake() override;
    void start() override;
    void update() override;

    std::shared_ptr<engine::Material> m_matSunGlow, m_matSunFlare;
    engine::AnimationCurve m_curveSunGlowPower, m_curveSunFlarePower;
    std::shared_ptr<engine::Material> m_matMoonGlow, m_matMoonFlare;
    engine::AnimationCurve m_curveMoonGlowPower, m_curveMoonFlarePower;
    PlayScene* m_playScene = nullptr;  // the scene outlives what it holds
};

// The rotation of the sky bodies for a day position: 360 degrees at the start
// of the day down to 0 at its end.
float dayRotationZ(float dayEvaluate);
