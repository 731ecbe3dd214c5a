/*
 * Decides whether a saved start can carry a timed work, consulting the clock only after start plus
 * interval has failed. A future start that fits is therefore kept.
 */
#include "game/data/schedule/SavedTime.h"

#include <stdexcept>
#include <string>

#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"

using engine::DateTime;
using engine::TimeSpan;

std::optional<DateTime> SavedTime::add(DateTime start, TimeSpan span) {
    try {
        return start.add(span);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<DateTime> SavedTime::restartFrom(DateTime start, TimeSpan interval, std::string_view owner, int key) {
    if (add(start, interval)) return start;
    const DateTime now = engine::Clock::now();
    // A past start isn't retried, because now plus a positive interval lies even further out. A
    // start at 9999-12-31 with a one-day interval becomes now.
    if (start > now && add(now, interval)) {
        TLib::Console::warning("{0}: the timed work {1} starts at {2}, after the clock's time; it restarts now",
                               std::string(owner), key, start.toString());
        return now;
    }
    TLib::Console::warning("{0}: the timed work {1} (start {2}, interval {3}) never reaches; it is dropped",
                           std::string(owner), key, start.toString(), interval.toString());
    return std::nullopt;
}
