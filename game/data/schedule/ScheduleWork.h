#pragma once
// One timed work: a start on the tamper-resistant clock and an interval. It
// advances by the unscaled frame time (at most 0.2 s a frame, times its
// speed, in whole milliseconds) and calls back when its interval is reached.
// Owners bring it up to the clock with SyncWork (whole intervals passed) and
// SyncTime (re-base the progress on the clock). A time that would fall
// outside the calendar is refused with a log and the work keeps its times.
#include <functional>

#include "engine/time/DateTime.h"
#include "engine/core/Event.h"
#include "engine/time/TimeSpan.h"

class ScheduleWork {
public:
    using Callback = std::function<void(int)>;

    ScheduleWork(engine::DateTime start, engine::TimeSpan interval, Callback onReachWork);
    ScheduleWork(engine::DateTime start, engine::TimeSpan interval, Callback onReachWork, bool loop);
    virtual ~ScheduleWork() = default;

    // Called with a count when the work is reached or synced; listeners run in the order attached.
    engine::Event<int> OnReachWork;

    bool IsEnd() const { return m_isEnd; }
    void setIsEnd(bool end) { m_isEnd = end; }
    bool IsLoop() const { return m_isLoop; }
    void setIsLoop(bool loop) { m_isLoop = loop; }
    bool IsOnce() const { return m_isOnce; }
    engine::DateTime StartTime() const { return m_startTime; }
    engine::TimeSpan ElapsedTime() const { return m_elapsedtime; }
    engine::TimeSpan RemainingTime() const { return m_remainingtime; }
    engine::DateTime ReachTime() const { return m_reachTime; }
    engine::TimeSpan IntervalTime() const { return m_intervalTime; }
    engine::TimeSpan AccumulateDeltaTime() const { return m_accumulateDeltaTime; }
    float Speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    bool Pause() const { return m_pause; }
    void setPause(bool pause) { m_pause = pause; }
    // Progress for display; not clamped.
    float Evaluate() const;

    void Update();
    int CalcWork() const;
    void SyncWork();
    void SyncWork(engine::DateTime syncTime);
    int CalcSyncWork(engine::DateTime syncTime) const;
    void SyncTime(engine::DateTime startTime);
    void Reset();
    void increaseTime(engine::TimeSpan addTime);
    void reductTime(engine::TimeSpan reductionTime);

    void Dispose() { Dispose(true); }
    virtual void Dispose(bool /*disposing*/) {}

    // The frame step of one update: the unscaled frame time clamped to 0..0.2 s, times the speed.
    static engine::TimeSpan frameStep(float unscaledDeltaTime, float speed);

private:
    void LoopReset();

    bool m_isOnce = false;
    bool m_isEnd = false;
    bool m_isLoop = false;
    engine::DateTime m_startTime;
    engine::TimeSpan m_elapsedtime;
    engine::TimeSpan m_remainingtime;
    engine::DateTime m_reachTime;
    engine::TimeSpan m_intervalTime;
    float m_speed = 1.f;
    bool m_pause = false;
    engine::TimeSpan m_accumulateDeltaTime;
};
