#pragma once
// A real-time frame clock of the game, kept across scenes: the real seconds
// between frames, scaled by its own time scale, which is 0 while the
// application is paused. The paused interval never counts.
#include "framework/core/base/ComponentSingleton.h"

class TimeManager : public TLib::ComponentSingleton<TimeManager> {
public:
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float value) {
        m_tempTimeScale = value;
        m_timeScale = value;
    }
    float fixedDelta() const;
    float updateDelta() const { return m_updateDelta * m_timeScale; }

    // Spelled as the game has always spelled it.
    void initailize();

    void update() override;
    void onApplicationPause(bool pause) override;

private:
    float m_tempTimeScale = 1.f;  // the last scale set
    float m_timeScale = 1.f;  // the scale in force
    float m_updateDelta = 0.f;
    float m_prevRealTime = 0.f;
    bool m_isInitialized = false;
};
