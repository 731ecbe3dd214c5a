/*
 * Tells the current time from one process-wide state behind a mutex: a scripted source if one is
 * set, otherwise the system time passed through the forward-only rule. A wall-clock reading gets
 * its offset from the zone set, else stays as it is under a scripted source, else follows the C
 * library's rules. Pause and resume notices update a flag, two counters and a time stamp in that
 * same state. Source and zone are copied out under the lock and called after it is released.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    Clock::Source source;
    Clock::Zone zone;
    ForwardOnlyClock forward;
    bool paused = false;
    int pauses = 0;
    int resumes = 0;
    DateTime lastPause;
};

ClockState& state() {
    static ClockState s;
    return s;
}

// A scripted source is called outside the lock, so that it may itself use
// the clock's other functions.
DateTime currentTime(ClockState& s) {
    Clock::Source source;
    {
        std::lock_guard lock(s.mutex);
        if (!s.source) {
            // The forward-only rule changes its stored value, so it runs under the lock.
            // systemNow() must therefore not call anything that takes this mutex, which is not
            // recursive.
            return s.forward.next(Clock::systemNow());
        }
        source = s.source;
    }
    return source();
}

}  // namespace

DateTime ForwardOnlyClock::next(const DateTime& real) {
    // The comparison is by instant. After 10:00:05, a reading of 10:00:02 still gives 10:00:05
    // until the real clock passes it.
    if (!m_hasLast || real > m_last) {
        m_last = real;
        m_hasLast = true;
    }
    return m_last;
}

TimeSpan Clock::localOffset() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&t, &local)) return TimeSpan::zero();
    // tm_gmtoff is in seconds; 19800 becomes 330 minutes, which is +05:30. DateTime accepts only
    // whole minutes within its limit.
    int64_t minutes = local.tm_gmtoff / 60;
    if (minutes < -DateTime::MaxOffsetMinutes || minutes > DateTime::MaxOffsetMinutes) return TimeSpan::zero();
    return TimeSpan::fromTicks(minutes * TimeSpan::TicksPerMinute);
}

void Clock::setZone(Zone zone) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.zone = std::move(zone);
}

DateTime Clock::localTime(const DateTime& wallClock) {
    auto& s = state();
    Zone zone;
    bool scripted = false;
    {
        std::lock_guard lock(s.mutex);
        zone = s.zone;
        scripted = static_cast<bool>(s.source);
    }
    if (zone) return zone(wallClock);
    if (scripted) return wallClock;
    return systemLocalTime(wallClock);
}

DateTime Clock::systemLocalTime(const DateTime& wallClock) {
    std::tm parts{};
    parts.tm_year = wallClock.year() - 1900;
    parts.tm_mon = wallClock.month() - 1;
    parts.tm_mday = wallClock.day();
    parts.tm_hour = wallClock.hour();
    parts.tm_min = wallClock.minute();
    parts.tm_sec = wallClock.second();
    parts.tm_isdst = -1;  // the rules decide whether daylight saving holds then
    // mktime() takes the fields as local time; localtime_r() then gives the date, time and offset
    // that hold at that instant.
    const std::time_t instant = std::mktime(&parts);
    std::tm local{};
    if (instant == static_cast<std::time_t>(-1) || !localtime_r(&instant, &local)) return wallClock;
    const int64_t minutes = local.tm_gmtoff / 60;
    if (minutes < -DateTime::MaxOffsetMinutes || minutes > DateTime::MaxOffsetMinutes) return wallClock;
    try {
        DateTime normalised(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec, 0, TimeSpan::fromTicks(minutes * TimeSpan::TicksPerMinute));
        // std::tm has no fraction of a second, so the reading's own is added back.
        return DateTime::fromTicks(normalised.ticks() + wallClock.ticks() % TimeSpan::TicksPerSecond,
                                   normalised.offset());
    } catch (const std::out_of_range&) {
        return wallClock;  // past either end of the calendar: nothing better to give
    }
}

DateTime Clock::systemNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    TimeSpan offset = localOffset();
    return DateTime::fromTicks(DateTime::UnixEpochTicks + ticks + offset.ticks(), offset);
}

DateTime Clock::now() { return currentTime(state()); }

void Clock::setSource(Source source) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void Clock::resetToSystem() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The forward-only value is kept, so system time does not fall behind what was returned before
    // the reset.
    s.source = nullptr;
    s.zone = nullptr;
    s.paused = false;
    s.pauses = 0;
    s.resumes = 0;
    s.lastPause = DateTime::minValue();
}

bool Clock::hasScriptedSource() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<bool>(s.source);
}

void Clock::notifyPause() {
    auto& s = state();
    // currentTime() takes the lock itself, so the time must be read before locking here.
    DateTime at = currentTime(s);
    std::lock_guard lock(s.mutex);
    s.paused = true;
    ++s.pauses;
    s.lastPause = at;
}

void Clock::notifyResume() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // A flag, not a depth: one resume ends any number of pauses.
    s.paused = false;
    ++s.resumes;
}

bool Clock::isPaused() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.paused;
}

int Clock::pauseCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.pauses;
}

int Clock::resumeCount() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.resumes;
}

DateTime Clock::lastPauseTime() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.lastPause;
}

}  // namespace engine
