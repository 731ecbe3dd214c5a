#include "game/data/schedule/ScheduleWork.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

ScheduleWork::ScheduleWork(DateTime start, TimeSpan interval, Callback onReachWork)
    : ScheduleWork(start, interval, std::move(onReachWork), false) {}

ScheduleWork::ScheduleWork(DateTime start, TimeSpan interval, Callback onReachWork, bool loop)
    : m_isLoop(loop),
      m_startTime(start),
      m_remainingtime(interval),
      m_reachTime(start.add(interval)),
      m_intervalTime(interval) {
    if (onReachWork) OnReachWork.subscribe(std::move(onReachWork));
}

float ScheduleWork::Evaluate() const {
    if (m_elapsedtime.ticks() <= 0) return 0.f;
    double total = (m_reachTime - m_startTime).totalSeconds();
    return static_cast<float>(m_elapsedtime.totalSeconds() / total);
}

TimeSpan ScheduleWork::frameStep(float unscaledDeltaTime, float speed) {
    float dt = std::clamp(unscaledDeltaTime, 0.f, 0.2f) * speed;
    return TimeSpan::fromSeconds(dt);
}

void ScheduleWork::Update() {
    if (m_pause || m_isOnce || m_isEnd) return;
    m_accumulateDeltaTime = m_accumulateDeltaTime + frameStep(engine::Time::unscaledDeltaTime(), m_speed);
    DateTime virtualNow = m_startTime.add(m_accumulateDeltaTime);
    m_elapsedtime = m_accumulateDeltaTime;
    m_remainingtime = m_reachTime - virtualNow;
    if (m_reachTime <= virtualNow) {
        if (!m_isLoop) m_isOnce = m_isEnd = true;
        if (!OnReachWork.empty()) OnReachWork.invoke(CalcWork());
        if (!m_isEnd) LoopReset();
    }
}

int ScheduleWork::CalcWork() const {
    double t = m_accumulateDeltaTime.totalSeconds();
    if (t <= 0) return 0;
    double interval = m_intervalTime.totalSeconds();
    if (interval <= 0) return 1;
    // Halves go to the even integer.
    return static_cast<int>(std::nearbyint(t / interval));
}

void ScheduleWork::LoopReset() {
    m_accumulateDeltaTime = m_startTime.add(m_accumulateDeltaTime) - m_reachTime;
    m_startTime = Clock::now();
    m_reachTime = Clock::now().add(m_intervalTime);
    m_elapsedtime = Clock::now() - m_startTime;
    m_remainingtime = m_reachTime - Clock::now();
}

int ScheduleWork::CalcSyncWork(DateTime syncTime) const {
    double d = (syncTime - m_startTime).totalSeconds();
    if (d <= 0) return 0;
    double interval = m_intervalTime.totalSeconds();
    if (interval <= 0) return 1;
    return static_cast<int>(std::trunc(d / interval));
}

void ScheduleWork::SyncWork() { SyncWork(Clock::now()); }

void ScheduleWork::SyncWork(DateTime syncTime) {
    int n = CalcSyncWork(syncTime);
    if (n > 0 && !OnReachWork.empty()) OnReachWork.invoke(n);
}

void ScheduleWork::SyncTime(DateTime startTime) {
    double interval = m_intervalTime.totalSeconds();
    DateTime now = Clock::now();
    double span = (now - startTime).totalSeconds();
    if (span <= 0) {
        span = 0;
        startTime = now;
    }
    if (interval > 0) {
        m_accumulateDeltaTime = TimeSpan::fromSeconds(std::fmod(span, interval));
        if (span / interval >= 1 && !m_isLoop) m_isOnce = m_isEnd = true;
    } else if (!m_isLoop) {
        m_isOnce = m_isEnd = true;
    }
    m_startTime = startTime;
    m_reachTime = startTime.add(m_intervalTime);
}

void ScheduleWork::Reset() {
    m_isOnce = m_isEnd = false;
    m_startTime = Clock::now();
    m_reachTime = Clock::now().add(m_intervalTime);
    m_elapsedtime = Clock::now() - m_startTime;
    m_remainingtime = m_reachTime - Clock::now();
    m_accumulateDeltaTime = TimeSpan::zero();
}

void ScheduleWork::increaseTime(TimeSpan addTime) {
    m_reachTime = m_reachTime.add(addTime);
    m_intervalTime = m_intervalTime + addTime;
}

void ScheduleWork::reductTime(TimeSpan reductionTime) {
    m_reachTime = m_reachTime.add(TimeSpan::zero() - reductionTime);
    m_intervalTime = m_intervalTime - reductionTime;
}
