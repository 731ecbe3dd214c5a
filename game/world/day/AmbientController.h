#pragma once
// A sky cycle on its own clock (no day controller): t runs with game time
// times speed from 0 to 1.25 and starts again, colouring the ambient light,
// the fog, the sky, the flares and the light, and turning the sky plane.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Clone.h"
#include "engine/world/AnimationCurve.h"
#include "engine/world/Gradient.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"

class AmbientController : public engine::Cloneable<AmbientController> {
public:
    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(skyPlane); }

    float speed = 1.f;
    engine::Gradient ambientLight, fog, topSky, botSky, sunFlarePower, moonFlarePower, lightPower;
    engine::Ref<engine::Transform> skyPlane;
    engine::AnimationCurve rotationCurve;
    float t = 0;

    const std::shared_ptr<engine::Material>& sky() const { return m_sky; }
    void setSky(std::shared_ptr<engine::Material> m) { m_sky = std::move(m); }
    const std::shared_ptr<engine::Material>& sunFlare() const { return m_sunFlare; }
    void setSunFlare(std::shared_ptr<engine::Material> m) { m_sunFlare = std::move(m); }
    const std::shared_ptr<engine::Material>& moonFlare() const { return m_moonFlare; }
    void setMoonFlare(std::shared_ptr<engine::Material> m) { m_moonFlare = std::move(m); }
    engine::Light* gameLight() const { return m_gameLight.get(); }
    void setGameLight(engine::Light* l) { m_gameLight = l; }

private:
    std::shared_ptr<engine::Material> m_sky, m_sunFlare, m_moonFlare;
    engine::Ref<engine::Light> m_gameLight;
};
