#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <functional>

namespace engine {

// The local wall clock as a date-time with the machine's offset. The
// desktop source never goes backwards within a run (a clock set back while
// the game runs cannot rewind timed works); a scripted source replaces it in
// tests and the autoplay and is returned as it is. Pause and resume notices
// are recorded, as the timed works' owners ask the clock what happened while
// the game was in the background.
class Clock {
public:
    using Source = std::function<DateTime()>;

    static DateTime now();
    static void setSource(Source source);
    // Back to the system clock; also forgets the pause records.
    static void resetToSystem();
    static bool hasScriptedSource();

    static void notifyPause();
    static void notifyResume();
    static bool isPaused();
    static int pauseCount();
    static int resumeCount();
    // Clock time of the last pause notice; the minimum value before any.
    static DateTime lastPauseTime();

    // The local calendar: the date-time of a wall-clock reading (the value's
    // ticks; its offset is not looked at) with the offset from UTC in force
    // then. A reading that the calendar skips (a daylight-saving gap) moves
    // forward past the gap.
    using Zone = std::function<DateTime(const DateTime& wallClock)>;
    // Tests set a calendar of their own; resetToSystem() clears it.
    static void setZone(Zone zone);
    // The wall-clock reading on the local calendar: the zone set, else the
    // system's; with a scripted source and no zone the script's offset stays.
    static DateTime localTime(const DateTime& wallClock);
    // The system's calendar (the C library's time zone rules).
    static DateTime systemLocalTime(const DateTime& wallClock);

    // The machine's current offset from UTC.
    static TimeSpan localOffset();
    // The real system time, without the forward-only rule.
    static DateTime systemNow();
};

// The forward-only rule of the desktop source, kept apart so that it can be
// tested without moving the real clock: returns the later of the last value
// it returned and the given one.
class ForwardOnlyClock {
public:
    DateTime next(const DateTime& real);
    void reset() { m_hasLast = false; }

private:
    DateTime m_last;
    bool m_hasLast = false;
};

}  // namespace engine
