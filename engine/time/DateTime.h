#pragma once

#include "engine/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local date-time: wall-clock ticks of 100 ns since 0001-01-01T00:00:00
// plus the offset from UTC it was taken with. Calendar parts read the wall
// clock; comparisons and differences use the instant (wall clock minus
// offset), so values taken under different offsets compare correctly.
// The default value is the minimum date-time: ticks 0, no offset, the
// "never set" value of saved data.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'652'059LL * TimeSpan::TicksPerDay - 1;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
    static constexpr int MaxOffsetMinutes = 14 * 60;

    constexpr DateTime() = default;
    // Out-of-range parts, or an offset that is not whole minutes within
    // +-14 h, throw std::out_of_range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             TimeSpan offset = TimeSpan::zero());

    static DateTime fromTicks(int64_t ticks, TimeSpan offset = TimeSpan::zero());
    // An instant in Unix milliseconds seen through the given offset.
    static DateTime fromUnixMilliseconds(int64_t unixMilliseconds, TimeSpan offset = TimeSpan::zero());
    static constexpr DateTime minValue() { return DateTime(); }
    static DateTime maxValue(TimeSpan offset = TimeSpan::zero()) { return fromTicks(MaxTicks, offset); }

    int64_t ticks() const { return m_ticks; }
    TimeSpan offset() const { return TimeSpan::fromTicks(m_offsetMinutes * TimeSpan::TicksPerMinute); }
    int offsetMinutes() const { return m_offsetMinutes; }
    // Ticks of the same instant in UTC (may fall outside the calendar range
    // near its ends).
    int64_t toUniversalTicks() const { return m_ticks - m_offsetMinutes * TimeSpan::TicksPerMinute; }
    int64_t toUnixMilliseconds() const;
    // The same instant on the wall clock of another offset.
    DateTime toOffset(TimeSpan offset) const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    DayOfWeek dayOfWeek() const { return static_cast<DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int dayOfYear() const;
    DateTime date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_offsetMinutes); }
    TimeSpan timeOfDay() const { return TimeSpan::fromTicks(m_ticks % TimeSpan::TicksPerDay); }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    // Moving past either end of the calendar throws std::out_of_range. The
    // double forms round to whole milliseconds, as spans made from seconds do.
    DateTime add(TimeSpan span) const;
    DateTime addMilliseconds(double value) const { return add(TimeSpan::fromMilliseconds(value)); }
    DateTime addSeconds(double value) const { return add(TimeSpan::fromSeconds(value)); }
    DateTime addMinutes(double value) const { return add(TimeSpan::fromMinutes(value)); }
    DateTime addHours(double value) const { return add(TimeSpan::fromHours(value)); }
    DateTime addDays(double value) const { return add(TimeSpan::fromDays(value)); }

    DateTime operator+(TimeSpan span) const { return add(span); }
    DateTime operator-(TimeSpan span) const { return add(-span); }
    DateTime& operator+=(TimeSpan span) { return *this = add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = add(-span); }
    // Time between the two instants.
    TimeSpan operator-(const DateTime& other) const;

    // By instant: 09:00+09:00 equals 00:00+00:00.
    bool operator==(const DateTime& other) const { return toUniversalTicks() == other.toUniversalTicks(); }
    std::strong_ordering operator<=>(const DateTime& other) const {
        return toUniversalTicks() <=> other.toUniversalTicks();
    }
    // Same wall clock and same offset.
    bool sameRepresentation(const DateTime& other) const {
        return m_ticks == other.m_ticks && m_offsetMinutes == other.m_offsetMinutes;
    }

    // Round-trip text of the save files: "yyyy-MM-ddTHH:mm:ss[.FFFFFFF]+hh:mm"
    // (fraction without trailing zeros, absent when zero). The minimum value
    // is written without an offset: "0001-01-01T00:00:00".
    std::string toString() const;
    // Reads the round-trip text: 1..7 fraction digits, offset "Z", "+hh:mm",
    // "-hh:mm", "+hhmm" or none (offset 0). A space may stand for the "T",
    // and the time may be left out ("2026-12-27" is midnight).
    static std::optional<DateTime> parse(std::string_view text);
    // Culture-invariant "MM/dd/yyyy[ HH:mm:ss]" (one- or two-digit month,
    // day and hour), offset 0; also accepts everything parse() does.
    static std::optional<DateTime> parseInvariant(std::string_view text);

private:
    constexpr DateTime(int64_t ticks, int offsetMinutes) : m_ticks(ticks), m_offsetMinutes(offsetMinutes) {}
    static int checkedOffsetMinutes(TimeSpan offset);
    void dateParts(int* year, int* month, int* day, int* dayOfYear) const;

    int64_t m_ticks = 0;
    int m_offsetMinutes = 0;
};

}  // namespace engine
