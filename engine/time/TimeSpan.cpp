/*
 * Makes, combines, prints and reads signed lengths of time held as 64-bit counts of 100 ns ticks.
 * The double factories share fromUnits(), which rounds to whole milliseconds, and arithmetic
 * throws rather than wrap. toString() and parse() work on an unsigned magnitude with the sign
 * apart, so every value survives the trip through text, the minimum included.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

// The largest and smallest whole milliseconds whose ticks still fit in 64 bits.
constexpr double MaxMilliseconds = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
constexpr double MinMilliseconds = static_cast<double>(INT64_MIN / TimeSpan::TicksPerMillisecond);

// Reads 1..maxDigits decimal digits; returns false when there is none.
bool readNumber(std::string_view text, size_t& pos, size_t maxDigits, int64_t& value, size_t* digits = nullptr) {
    size_t start = pos;
    value = 0;
    // The digit limit also keeps the value from overflowing; callers pass 8 at most.
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    if (digits) *digits = pos - start;
    // A longer run than allowed is malformed, not silently split.
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return false;
    return pos > start;
}

}  // namespace

TimeSpan TimeSpan::fromUnits(double value, int64_t millisecondsPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: value is not a number");
    // Adding half a unit before the cast truncates rounds halves away from zero: 2.5 ms gives 3
    // and -2.5 ms gives -3.
    double millis = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Checked while still a double, since casting a value that does not fit is undefined.
    // Infinities are caught here too; NaN would pass both comparisons, hence the earlier test.
    if (millis >= MaxMilliseconds + 1 || millis <= MinMilliseconds - 1)
        throw std::overflow_error("TimeSpan: value out of range");
    return TimeSpan(static_cast<int64_t>(millis) * TicksPerMillisecond);
}

TimeSpan TimeSpan::fromMilliseconds(double milliseconds) { return fromUnits(milliseconds, 1); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return fromUnits(seconds, 1000); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return fromUnits(minutes, 60'000); }
TimeSpan TimeSpan::fromHours(double hours) { return fromUnits(hours, 3'600'000); }
TimeSpan TimeSpan::fromDays(double days) { return fromUnits(days, 86'400'000); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t result;
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &result)) throw std::overflow_error("TimeSpan: overflow");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result)) throw std::overflow_error("TimeSpan: overflow");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits. duration() negates through here and so
    // throws for it as well.
    if (m_ticks == INT64_MIN) throw std::overflow_error("TimeSpan: overflow");
    return TimeSpan(-m_ticks);
}

TimeSpan TimeSpan::duration() const { return m_ticks < 0 ? -*this : *this; }

std::string TimeSpan::toString() const {
    // Magnitude as unsigned so that the minimum value has a text too.
    uint64_t magnitude = m_ticks < 0 ? 0 - static_cast<uint64_t>(m_ticks) : static_cast<uint64_t>(m_ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    unsigned minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    unsigned seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);

    char buffer[64];
    int n = 0;
    if (m_ticks < 0) buffer[n++] = '-';
    if (days != 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Always seven digits when present, so half a second is ".5000000"; DateTime trims its zeros
    // instead.
    if (fraction != 0) n += std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return std::string(buffer, static_cast<size_t>(n));
}

std::optional<TimeSpan> TimeSpan::parse(std::string_view text) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }

    int64_t first = 0;
    // What follows decides the meaning of the first number: "7" is seven days, "7.12:00" seven
    // days and twelve hours, "7:30" seven hours and thirty minutes.
    if (!readNumber(text, pos, 8, first)) return std::nullopt;

    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fractionTicks = 0;
    if (pos == text.size()) {
        days = first;  // a bare number is a day count
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!readNumber(text, pos, 2, hours)) return std::nullopt;
        } else {
            hours = first;
            if (hours > 99)  // more than two digits can only be a day count
                return std::nullopt;
        }
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!readNumber(text, pos, 2, minutes)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!readNumber(text, pos, 2, seconds)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                size_t digits = 0;
                if (!readNumber(text, pos, 7, fractionTicks, &digits)) return std::nullopt;
                // Fills up to seven places: ".5" has one digit and becomes 5,000,000 ticks.
                for (size_t i = digits; i < 7; ++i) fractionTicks *= 10;
            }
        }
        if (pos != text.size()) return std::nullopt;
        // Fields do not carry over, so "24:00" is refused; a whole day is written "1" or
        // "1.00:00".
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }

    // Magnitude in unsigned so that the minimum value reads back.
    constexpr uint64_t limit = static_cast<uint64_t>(INT64_MAX) + 1;
    // Tested before multiplying, because eight digits of days could wrap even the unsigned
    // product. The limit allows 10,675,199 days.
    if (static_cast<uint64_t>(days) > limit / TicksPerDay) return std::nullopt;
    uint64_t magnitude = static_cast<uint64_t>(days) * TicksPerDay + static_cast<uint64_t>(hours) * TicksPerHour +
                         static_cast<uint64_t>(minutes) * TicksPerMinute +
                         static_cast<uint64_t>(seconds) * TicksPerSecond + static_cast<uint64_t>(fractionTicks);
    // The negative side reaches one tick further than the positive one.
    if (magnitude > (negative ? limit : limit - 1)) return std::nullopt;
    // Negated while unsigned, as the minimum's magnitude does not fit a signed value.
    int64_t ticks = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return TimeSpan(ticks);
}

}  // namespace engine
