#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in ticks of 100 ns, the resolution of every time value
// in the saved data. Conversions from a count of seconds (or minutes, ...)
// are rounded to whole milliseconds, halves away from zero, so that a span
// made from a float frame step is the same on every run.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan fromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // All of these round to whole milliseconds (halves away from zero); a
    // value out of range throws std::overflow_error, NaN std::invalid_argument.
    static TimeSpan fromMilliseconds(double milliseconds);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromDays(double days);

    static constexpr TimeSpan zero() { return TimeSpan(0); }
    static constexpr TimeSpan minValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan maxValue() { return TimeSpan(INT64_MAX); }

    constexpr int64_t ticks() const { return m_ticks; }

    double totalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }
    double totalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    double totalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    double totalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    double totalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }

    // Components carry the sign of the span (-1.5 h: hours -1, minutes -30).
    constexpr int days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    constexpr int hours() const { return static_cast<int>((m_ticks / TicksPerHour) % 24); }
    constexpr int minutes() const { return static_cast<int>((m_ticks / TicksPerMinute) % 60); }
    constexpr int seconds() const { return static_cast<int>((m_ticks / TicksPerSecond) % 60); }
    constexpr int milliseconds() const { return static_cast<int>((m_ticks / TicksPerMillisecond) % 1000); }

    // Overflow of the tick count throws std::overflow_error.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    TimeSpan duration() const;  // absolute value

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]": days only when not 0, the 7-digit
    // fraction only when not 0.
    std::string toString() const;
    // Reads the form above, also "hh:mm", a bare day count, one- or two-digit
    // fields and 1 to 7 fraction digits. Field ranges are checked.
    static std::optional<TimeSpan> parse(std::string_view text);

private:
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    static TimeSpan fromUnits(double value, int64_t millisecondsPerUnit);

    int64_t m_ticks = 0;
};

}  // namespace engine
