/*
 * Advances one timed work by accumulated frame time: Update adds a step, compares start plus
 * accumulated time with the reach time and calls back with a number of intervals. A one-shot then
 * ends, while a loop carries its overshoot into a new round. The clock enters through the sync
 * methods, which split the job: SyncWork reports intervals passed and changes no times, SyncTime
 * moves the times and calls nobody. Changes to the times keep the reach equal to start plus
 * interval.
 */
#include "game/data/schedule/ScheduleWork.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// A time past either end of the calendar (a damaged save, a huge interval)
// is refused with a log; the caller keeps what it had.
std::optional<DateTime> later(const DateTime& t, TimeSpan span, const char* what) {
    try {
        return t.add(span);
    } catch (const std::exception&) {
        engine::Log::error(std::string("[ScheduleWork] ") + what + ": " + t.toString() + " + " + span.toString() +
                           " is outside the calendar; refused");
        return std::nullopt;
    }
}

std::optional<TimeSpan> sum(TimeSpan a, TimeSpan b, const char* what) {
    try {
        return a + b;
    } catch (const std::exception&) {
        engine::Log::error(std::string("[ScheduleWork] ") + what + ": " + a.toString() + " + " + b.toString() +
                           " overflows; refused");
        return std::nullopt;
    }
}

}  // namespace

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
    // The clamp comes before the speed, so a 3 s frame at speed 2 advances the work by 0.4 s. Real
    // time lost in a long frame comes back through SyncTime.
    float dt = std::clamp(unscaledDeltaTime, 0.f, 0.2f) * speed;
    return TimeSpan::fromSeconds(dt);
}

void ScheduleWork::Update() {
    if (m_pause || m_isOnce || m_isEnd) return;
    m_accumulateDeltaTime = m_accumulateDeltaTime + frameStep(engine::Time::unscaledDeltaTime(), m_speed);
    // Past the calendar's end the reach (which lies within it) has come.
    DateTime virtualNow =
        later(m_startTime, m_accumulateDeltaTime, "frame step").value_or(DateTime::maxValue(m_startTime.offset()));
    m_elapsedtime = m_accumulateDeltaTime;
    m_remainingtime = m_reachTime - virtualNow;
    if (m_reachTime <= virtualNow) {
        // The flags go up before the callback, so a listener already sees a one-shot as ended.
        if (!m_isLoop) m_isOnce = m_isEnd = true;
        if (!OnReachWork.empty()) OnReachWork.invoke(CalcWork());
        // Tested again after the callback, because a listener may have ended or removed a looping
        // work, and then no new round may start.
        if (!m_isEnd) LoopReset();
    }
}

// Rounds where CalcSyncWork truncates: with a 10 s interval, 16 s accumulated count as 2 here,
// while a sync 16 s after the start counts 1. An interval of zero counts as 1 and avoids the
// division.
int ScheduleWork::CalcWork() const {
    double t = m_accumulateDeltaTime.totalSeconds();
    if (t <= 0) return 0;
    double interval = m_intervalTime.totalSeconds();
    if (interval <= 0) return 1;
    // Halves go to the even integer.
    return static_cast<int>(std::nearbyint(t / interval));
}

void ScheduleWork::LoopReset() {
    const std::optional<DateTime> virtualNow = later(m_startTime, m_accumulateDeltaTime, "next round");
    const std::optional<DateTime> reach = later(Clock::now(), m_intervalTime, "next round");
    if (!virtualNow || !reach) {
        m_isEnd = true;  // no next round fits the calendar
        return;
    }
    // Reads the old reach, so it must precede the assignments below. With a 10 s interval and 10.1
    // s accumulated, the new round begins with 0.1 s done.
    m_accumulateDeltaTime = *virtualNow - m_reachTime;
    m_startTime = Clock::now();
    m_reachTime = *reach;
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

// Nothing is recorded here: a second call repeats the intervals already reported unless the start
// has moved. Paused and ended works are reported too.
void ScheduleWork::SyncWork(DateTime syncTime) {
    int n = CalcSyncWork(syncTime);
    if (n > 0 && !OnReachWork.empty()) OnReachWork.invoke(n);
}

// Re-bases progress on the clock: a start 25 s ago with a 10 s interval leaves 5 s accumulated, so
// at speed 1 the reach comes after another 5 s of frame time. A future start is replaced by now.
void ScheduleWork::SyncTime(DateTime startTime) {
    double interval = m_intervalTime.totalSeconds();
    DateTime now = Clock::now();
    double span = (now - startTime).totalSeconds();
    if (span <= 0) {
        span = 0;
        startTime = now;
    }
    const std::optional<DateTime> reach = later(startTime, m_intervalTime, "re-base");
    if (!reach) return;
    if (interval > 0) {
        m_accumulateDeltaTime = TimeSpan::fromSeconds(std::fmod(span, interval));
        // A one-shot whose interval has already passed ends here without a callback.
        if (span / interval >= 1 && !m_isLoop) m_isOnce = m_isEnd = true;
    } else if (!m_isLoop) {
        m_isOnce = m_isEnd = true;
    }
    m_startTime = startTime;
    m_reachTime = *reach;
}

void ScheduleWork::Reset() {
    const std::optional<DateTime> reach = later(Clock::now(), m_intervalTime, "reset");
    if (!reach) return;
    // Cleared only once the new reach is known to fit, so a refused reset leaves an ended work
    // ended. Speed and pause are kept.
    m_isOnce = m_isEnd = false;
    m_startTime = Clock::now();
    m_reachTime = *reach;
    m_elapsedtime = Clock::now() - m_startTime;
    m_remainingtime = m_reachTime - Clock::now();
    m_accumulateDeltaTime = TimeSpan::zero();
}

// Both sums are checked before either is stored, so interval and reach can't part. Progress stays:
// 4 s into a 10 s interval, adding 5 s leaves 11 s to go.
void ScheduleWork::increaseTime(TimeSpan addTime) {
    const std::optional<TimeSpan> interval = sum(m_intervalTime, addTime, "longer interval");
    const std::optional<DateTime> reach = interval ? later(m_reachTime, addTime, "longer interval") : std::nullopt;
    if (!reach) return;
    m_reachTime = *reach;
    m_intervalTime = *interval;
}

void ScheduleWork::reductTime(TimeSpan reductionTime) {
    // The smallest TimeSpan has no positive counterpart, so it can't be negated.
    if (reductionTime == TimeSpan::minValue()) {
        engine::Log::error("[ScheduleWork] shorter interval: " + reductionTime.toString() + " overflows; refused");
        return;
    }
    increaseTime(-reductionTime);
}
