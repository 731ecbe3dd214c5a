/*
 * Runs a looping sky clock and writes its gradients and curve to the scene each frame. start
 * collects the materials and the light, and update skips whichever of them were not found.
 */
#include "game/world/day/AmbientController.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/world/SpriteRenderer.h"

namespace {
// A missing plane, body, flare or renderer gives null, which leaves that flare out of the cycle.
std::shared_ptr<engine::Material> flareUnder(engine::Transform* plane, const char* body) {
    if (!plane) return nullptr;
    engine::Entity* b = plane->entity()->find(body);
    engine::Entity* flare = b ? b->find("Flare") : nullptr;
    auto* r = flare ? flare->getComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->material() : nullptr;
}
}  // namespace

void AmbientController::start() {
    if (auto* r = entity()->getComponentInChildren<engine::SpriteRenderer>(true)) m_sky = r->material();
    m_sunFlare = flareUnder(skyPlane.get(), "Sun");
    m_moonFlare = flareUnder(skyPlane.get(), "Moon");
    m_gameLight = engine::findObjectOfType<engine::Light>();
}

void AmbientController::update() {
    t += engine::Time::deltaTime() * speed;
    engine::RenderSettings::setAmbientLight(ambientLight.evaluate(t));
    engine::RenderSettings::setFogColor(fog.evaluate(t));
    if (m_sky) {
        m_sky->setColor("_TopColor", topSky.evaluate(t));
        m_sky->setColor("_BottomColor", botSky.evaluate(t));
    }
    if (skyPlane) skyPlane->setLocalEulerAngles({0, 0, -rotationCurve.evaluate(t)});
    // Only the gradient's alpha is used, as the strength of the flare.
    if (m_sunFlare) m_sunFlare->setFloat("_Power", sunFlarePower.evaluate(t).a);
    if (m_moonFlare) m_moonFlare->setFloat("_Power", moonFlarePower.evaluate(t).a);
    if (m_gameLight) m_gameLight->setColor(lightPower.evaluate(t));
    // Checked after the colours are set, and the excess is dropped: 1.26 restarts at 0, not at
    // 0.01.
    if (t > 1.25f) t = 0;
}
