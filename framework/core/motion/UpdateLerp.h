#pragma once
// A timed linear interpolation of a value, stepped by its owner. Once the
// time is reached every update reports (true, end value) again; initialize
// re-arms it. UpdateLerpValue interpolates a float, UpdateLerpVector3 a vector.
#include <functional>

#include "engine/core/Math.h"
#include "framework/core/console/Console.h"

namespace TLib {

template <class V>
class UpdateLerp {
public:
    using Callback = std::function<void(bool done, V value)>;

    void initialize(V startValue, V endValue, float updateTime) {
        m_startValue = startValue;
        m_endValue = endValue;
        m_updateTime = updateTime;
        m_elapsedTime = 0.f;
    }

    void update(float dt, const Callback& callback) {
        Console::assertion(static_cast<bool>(callback), "callback is null");
        m_elapsedTime += dt;
        if (!callback) return;
        if (m_elapsedTime >= m_updateTime) {
            callback(true, m_endValue);
            return;
        }
        float t = engine::math::clamp01(m_elapsedTime / m_updateTime);
        callback(false, m_startValue + (m_endValue - m_startValue) * t);
    }

    V startValue() const { return m_startValue; }
    V endValue() const { return m_endValue; }
    float elapsedTime() const { return m_elapsedTime; }

private:
    float m_updateTime = 0.f;
    float m_elapsedTime = 0.f;
    V m_startValue{};
    V m_endValue{};
};

}  // namespace TLib
