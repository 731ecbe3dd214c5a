#pragma once
// An interval timer stepped by its owner with the frame time: update answers
// true once per interval. The overshoot of an interval is dropped.

namespace TLib {

class UpdateTimer {
public:
    // With immediately set, the first update fires.
    void initialize(float updateTime, bool immediately);
    void clearElapsedTime() { m_elapsedTime = 0.f; }
    bool update(float dt);

    float updateTime() const { return m_updateTime; }
    float elapsedTime() const { return m_elapsedTime; }

private:
    float m_updateTime = 0.f;
    float m_elapsedTime = 0.f;
};

}  // namespace TLib
