/*
 * Switches a light object on while the day position lies strictly between the night bounds. start
 * sets it outright, and update then touches it only when the answer changes.
 */
#include "game/world/day/LightMapObject.h"

#include "framework/core/console/Console.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"

void LightMapObject::awake() { TLib::Console::assertion(static_cast<bool>(m_objLight), "m_objLight is null"); }

bool LightMapObject::nightNow() const {
    DayController* day = m_playScene ? m_playScene->dayController() : nullptr;
    // With no day controller the last answer is returned, so update sees no change and the light
    // stays as it is.
    if (!day) return m_isNight;
    const float e = day->dayEvaluate();
    return m_nightStartEvaluate < e && e < m_nightEndEvaluate;
}

void LightMapObject::start() {
    m_playScene =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
    if (!m_playScene) return;
    m_isNight = nightNow();
    if (m_objLight) m_objLight->setActive(m_isNight);
}

void LightMapObject::update() {
    if (!m_playScene) return;
    const bool night = nightNow();
    if (night == m_isNight) return;
    m_isNight = night;
    if (m_objLight) m_objLight->setActive(night);
}
