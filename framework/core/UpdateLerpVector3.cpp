/*
 * Adds each step to a running clock and reports the blend, or the exact end value once the time is
 * up.
 */
#include "framework/core/UpdateLerpVector3.h"

#include "framework/core/Console.h"

namespace TLib {

void UpdateLerpVector3::initialize(engine::Vector3 startValue, engine::Vector3 endValue, float updateTime) {
    m_startValue = startValue;
    m_endValue = endValue;
    m_updateTime = updateTime;
    m_elapsedTime = 0.f;
}

void UpdateLerpVector3::update(float dt, const Callback& callback) {
    Console::assertion(static_cast<bool>(callback), "callback is null");
    // The clock advances even when there is no callback to tell.
    m_elapsedTime += dt;
    if (!callback) return;
    // A zero duration ends here, before the division.
    if (m_elapsedTime >= m_updateTime) {
        callback(true, m_endValue);
        return;
    }
    float t = engine::math::clamp01(m_elapsedTime / m_updateTime);
    callback(false, m_startValue + (m_endValue - m_startValue) * t);
}

}  // namespace TLib
