/*
 * Turns the sky bodies and sets four material strengths, both from one day position. The day
 * controller is fetched anew each frame through the play scene that start looked up. Without a
 * scene or a controller the frame is skipped, so the last angle and strengths stay.
 */
#include "game/world/day/Planet.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/data/keys/eShaderPropertyName.h"

// The clamp holds a position outside 0..1 at the nearer end. 0.25 gives 270 degrees and 0.75 gives
// 90, so the angle falls as the day goes on.
float dayRotationZ(float e) { return 360.f - 360.f * std::clamp(e, 0.f, 1.f); }

void Planet::awake() {
    TLib::Console::assertion(static_cast<bool>(m_matSunGlow), "m_matSunGlow is null");
    TLib::Console::assertion(static_cast<bool>(m_matSunFlare), "m_matSunFlare is null");
    TLib::Console::assertion(static_cast<bool>(m_matMoonGlow), "m_matMoonGlow is null");
    TLib::Console::assertion(static_cast<bool>(m_matMoonFlare), "m_matMoonFlare is null");
}

void Planet::start() {
    m_playScene =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
}

void Planet::update() {
    DayController* day = m_playScene ? m_playScene->dayController() : nullptr;
    if (!day) return;
    const float e = day->dayEvaluate();
    transform()->setEulerAngles({0, 0, dayRotationZ(e)});
    using P = eShaderPropertyName;
    if (m_matSunGlow) m_matSunGlow->setFloat(P::Power, m_curveSunGlowPower.evaluate(e));
    if (m_matSunFlare) m_matSunFlare->setFloat(P::Power, m_curveSunFlarePower.evaluate(e));
    if (m_matMoonGlow) m_matMoonGlow->setFloat(P::Power, m_curveMoonGlowPower.evaluate(e));
    if (m_matMoonFlare) m_matMoonFlare->setFloat(P::Power, m_curveMoonFlarePower.evaluate(e));
}
