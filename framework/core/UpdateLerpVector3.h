/*
 * Holds one interpolation's ends, duration and clock; the callback is passed to each update and
 * not stored.
 */
#pragma once
// The vector form of UpdateLerpValue: the same timing, per axis.
#include <functional>

#include "engine/Math.h"

namespace TLib {

class UpdateLerpVector3 {
public:
    using Callback = std::function<void(bool done, engine::Vector3 value)>;

    void initialize(engine::Vector3 startValue, engine::Vector3 endValue, float updateTime);
    void update(float dt, const Callback& callback);

    engine::Vector3 startValue() const { return m_startValue; }
    engine::Vector3 endValue() const { return m_endValue; }
    float elapsedTime() const { return m_elapsedTime; }

private:
    // Left at 0, an object that was never initialized reports done on its first non-negative step.
    float m_updateTime = 0.f;
    float m_elapsedTime = 0.f;
    engine::Vector3 m_startValue;
    engine::Vector3 m_endValue;
};

}  // namespace TLib
