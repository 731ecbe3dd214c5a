#pragma once
// Start times read from a save, checked before a timed work restarts from
// them. A save can hold any date-time the calendar can (9999-12-31 among
// them), yet a work needs its reach inside the calendar: a start that has
// none is clamped to the clock's time when it lies in the future (damage or
// a clock set back) and refused otherwise, with a warning under the owner's
// name, instead of failing the whole load.
#include <optional>
#include <string_view>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

class SavedTime {
public:
    // The start the work can restart from, or nullopt when it cannot run at all.
    static std::optional<engine::DateTime> restartFrom(engine::DateTime start, engine::TimeSpan interval,
                                                       std::string_view owner, int key);
    // start + span, or nullopt when that falls outside the calendar.
    static std::optional<engine::DateTime> add(engine::DateTime start, engine::TimeSpan span);
};
