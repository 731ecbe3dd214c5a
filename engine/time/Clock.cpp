#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    Clock::Source source;
    ForwardOnlyClock forward;
    bool paused = false;
    int pauses = 0;
    int resumes = 0;
    DateTime lastPause;
};

ClockState& state()
{
    static ClockState s;
    return s;
}

// A scripted source is called outside the lock, so that it may itself use
// the clock's other functions.
DateTime currentTime(ClockState& s)
{
    Clock::Source source;
    {
        std::lock_guard lock(s.mutex);
        if (!s.source) {
            return s.forward.next(Clock::systemNow());
        }
        source = s.source;
    }
    return source();
}

} // namespace

DateTime ForwardOnlyClock::next(const DateTime& real)
{
    if (!m_hasLast || real > m_last) {
        m_last = real;
        m_hasLast = true;
    }
    return m_last;
}

TimeSpan Clock::localOffset()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return TimeSpan::zero();
    int64_t minutes = local.tm_gmtoff / 60;
    if (minutes < -DateTime::MaxOffsetMinutes || minutes > DateTime::MaxOffsetMinutes)
        return TimeSpan::zero();
    return TimeSpan::fromTicks(minutes * TimeSpan::TicksPerMinute);
}

DateTime Clock::systemNow()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    TimeSpan offset = localOffset();
    return DateTime::fromTicks(DateTime::UnixEpochTicks + ticks + offset.ticks(), offset);
}

DateTime Clock::now()
{
    return currentTime(state());
}

void Clock::setSource(Source source)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void Clock::resetToSystem()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.source = nullptr;
    s.paused = false;
    s.pauses = 0;
    s.resumes = 0;
    s.lastPause = DateTime::minValue();
}

bool Clock::hasScriptedSource()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<bool>(s.source);
}

void Clock::notifyPause()
{
    auto& s = state();
    DateTime at = currentTime(s);
    std::lock_guard lock(s.mutex);
    s.paused = true;
    ++s.pauses;
    s.lastPause = at;
}

void Clock::notifyResume()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.paused = false;
    ++s.resumes;
}

bool Clock::isPaused()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.paused;
}

int Clock::pauseCount()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.pauses;
}

int Clock::resumeCount()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.resumes;
}

DateTime Clock::lastPauseTime()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.lastPause;
}

} // namespace engine
