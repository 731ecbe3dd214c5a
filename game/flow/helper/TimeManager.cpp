/*
 * Measures the real time between updates and keeps the time scale that fixedDelta() applies.
 * initailize() takes the first reading; before it, update() only moves the reference time and
 * leaves the delta alone.
 */
#include "game/flow/helper/TimeManager.h"

#include "engine/time/Time.h"

namespace {
float realNow() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }
}  // namespace

float TimeManager::fixedDelta() const { return engine::Time::fixedDeltaTime() * m_timeScale; }

void TimeManager::initailize() {
    m_isInitialized = true;
    m_prevRealTime = realNow();
}

void TimeManager::update() {
    const float now = realNow();
    if (m_isInitialized) m_updateDelta = now - m_prevRealTime;
    m_prevRealTime = now;
}

void TimeManager::onApplicationPause(bool pause) {
    if (pause) {
        m_timeScale = 0.f;
        return;
    }
    m_timeScale = m_tempTimeScale;
    // Restarts the measurement on resume, so the length of the pause does not land in the next
    // delta.
    m_prevRealTime = realNow();
}
