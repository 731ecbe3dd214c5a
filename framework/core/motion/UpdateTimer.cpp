/*
 * Adds up frame time and fires once the interval is reached; an immediate start presets the
 * elapsed time to the full interval.
 */
#include "framework/core/motion/UpdateTimer.h"

namespace TLib {

void UpdateTimer::initialize(float updateTime, bool immediately) {
    m_updateTime = updateTime;
    m_elapsedTime = immediately ? updateTime : 0.f;
}

bool UpdateTimer::update(float dt) {
    m_elapsedTime += dt;
    if (m_elapsedTime >= m_updateTime) {
        m_elapsedTime = 0.f;
        return true;
    }
    return false;
}

}  // namespace TLib
