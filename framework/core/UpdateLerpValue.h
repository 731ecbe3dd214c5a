#pragma once
// A timed linear interpolation of a float, stepped by its owner. Once the
// time is reached every update reports (true, end value) again; initialize
// re-arms it.
#include <functional>

namespace TLib {

class UpdateLerpValue {
public:
    using Callback = std::function<void(bool done, float value)>;

    void initialize(float startValue, float endValue, float updateTime);
    void update(float dt, const Callback& callback);

    float startValue() const { return m_startValue; }
    float endValue() const { return m_endValue; }
    float elapsedTime() const { return m_elapsedTime; }

private:
    float m_updateTime = 0.f;
    float m_elapsedTime = 0.f;
    float m_startValue = 0.f;
    float m_endValue = 0.f;
};

}  // namespace TLib
