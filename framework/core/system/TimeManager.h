#pragma once
// Pauses and restores the engine's time scale, one per deriving class T.
// While paused, writes of the time scale through it are ignored. A pause is
// a stop of game time of its own, so one held elsewhere outlasts a resume.
#include <algorithm>

#include "engine/time/Time.h"
#include "engine/time/TimeStop.h"
#include "framework/core/base/PlainSingleton.h"

namespace TLib {

template <class T>
class TimeManager : public PlainSingleton<T> {
public:
    bool isPause() const { return m_isPause; }
    double time() const { return engine::Time::time(); }
    float deltaTime() const { return engine::Time::deltaTime(); }
    // The engine keeps no smoothed delta; the frame's own is the closest it has.
    float smoothDeltaTime() const { return engine::Time::deltaTime(); }
    float fixedDeltaTime() const { return engine::Time::fixedDeltaTime(); }
    float unscaledDeltaTime() const { return engine::Time::unscaledDeltaTime(); }
    float clampedUnscaledDeltaTime() const { return std::clamp(engine::Time::unscaledDeltaTime(), 0.f, 0.2f); }

    float timeScale() const { return engine::Time::timeScale(); }
    void setTimeScale(float scale) {
        if (!m_isPause) engine::Time::setTimeScale(scale);
    }

    virtual void reset() {
        m_isPause = false;
        m_oldTimeScale = -1;
        m_keepTimeScale = 0;
        m_pauseStop.release();
        engine::Time::setTimeScale(1);
    }
    virtual void pause() {
        if (m_isPause) return;
        m_oldTimeScale = engine::Time::timeScale();
        m_pauseStop.hold();
        m_isPause = true;
    }
    virtual void resume() {
        if (!m_isPause) return;
        m_isPause = false;
        // The speed underneath was never touched: letting go of the stop brings it back.
        m_pauseStop.release();
    }

    void keepTimeScale() { m_keepTimeScale = engine::Time::timeScale(); }
    void unkeepTimeScale() { setTimeScale(m_keepTimeScale); }

protected:
    TimeManager() = default;

private:
    float m_oldTimeScale = -1;  // before a pause; -1: none
    float m_keepTimeScale = 0;
    bool m_isPause = false;
    engine::TimeStop m_pauseStop{"TimeManager"};
};

}  // namespace TLib
