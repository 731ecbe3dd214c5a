/*
 * Converts between calendar fields, text and a count of 100 ns ticks, with the offset kept beside
 * it in whole minutes. The constructor adds days and time of day up to ticks; dateParts() undoes
 * the date part by splitting the day number into 400-, 100-, 4- and 1-year cycles. Both parsers
 * fill a Parts and pass it to build(), which checks ranges first so that bad text gives nullopt,
 * whereas the constructor, fromTicks() and add() throw. Stored ticks are wall-clock time, so
 * differences, Unix time and changes of offset go through UTC ticks.
 */
#include "engine/time/DateTime.h"

#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

// Days before each month, counted from index 0 for January. The last entry is the length of the
// year: it gives December its length and stops the month search in dateParts().
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Cycle lengths include their leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int64_t DaysPer400Years = 146'097;
constexpr int64_t DaysPer100Years = 36'524;
constexpr int64_t DaysPer4Years = 1'461;

// Days since 0001-01-01, which is day 0: 365 for each full year before, plus the leap days among
// them, plus the days of this year. For 2000-03-01 that is 1999 * 365 + 499 - 19 + 4 + 60 + 1 - 1
// = 730179. The month indexes the table unchecked, so callers check it first.
int64_t dateToDays(int year, int month, int day) {
    const int* table = DateTime::isLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

// Fixed-width digit field; false when any character is not a digit.
bool digits(std::string_view text, size_t pos, size_t count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// One or two digits.
bool shortNumber(std::string_view text, size_t& pos, int& value) {
    // Two digits are tried first, so that "12/" reads as 12 and not 1. In "3/" that attempt stops
    // at the slash and the single digit is taken. The position moves only on success.
    if (pos < text.size() && pos + 1 < text.size() && digits(text, pos, 2, value)) {
        pos += 2;
        return true;
    }
    if (digits(text, pos, 1, value)) {
        ++pos;
        return true;
    }
    return false;
}

// The defaults stand for whatever the text leaves out: midnight, no fraction, offset 0.
struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    int offsetMinutes = 0;
};

std::optional<DateTime> build(const Parts& p) {
    // Hour, minute and second need no lower bound, as digit fields cannot be negative. The month
    // is checked before daysInMonth(), which would throw on a bad one.
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DateTime::daysInMonth(p.year, p.month) || p.hour > 23 || p.minute > 59 || p.second > 59 ||
        p.offsetMinutes < -DateTime::MaxOffsetMinutes || p.offsetMinutes > DateTime::MaxOffsetMinutes)
        return std::nullopt;
    DateTime value(p.year, p.month, p.day, p.hour, p.minute, p.second, 0,
                   TimeSpan::fromTicks(p.offsetMinutes * TimeSpan::TicksPerMinute));
    // The constructor takes nothing finer than milliseconds, so the fraction is added as ticks.
    // Even 9999-12-31T23:59:59.9999999 lands exactly on MaxTicks and stays in range.
    return DateTime::fromTicks(value.ticks() + p.fractionTicks, value.offset());
}

// "HH:mm[:ss[.f{1,7}]]" from pos; leaves pos after it.
bool parseTime(std::string_view text, size_t& pos, Parts& p) {
    if (!digits(text, pos, 2, p.hour) || pos + 2 >= text.size() || text[pos + 2] != ':' ||
        !digits(text, pos + 3, 2, p.minute))
        return false;
    pos += 5;
    if (pos < text.size() && text[pos] == ':') {
        if (!digits(text, pos + 1, 2, p.second)) return false;
        pos += 3;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            size_t count = 0;
            p.fractionTicks = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                if (++count > 7) return false;
                p.fractionTicks = p.fractionTicks * 10 + (text[pos++] - '0');
            }
            if (count == 0) return false;
            // Scales the digits read to seven places, the size of a tick: ".25" is read as 25 and
            // becomes 2,500,000 ticks.
            for (; count < 7; ++count) p.fractionTicks *= 10;
        }
    }
    return true;
}

// "Z", "+hh:mm", "-hh:mm", "+hhmm" or nothing; must end the text.
bool parseOffset(std::string_view text, size_t pos, Parts& p) {
    if (pos == text.size()) return true;
    if (text[pos] == 'Z') return pos + 1 == text.size();
    if (text[pos] != '+' && text[pos] != '-') return false;
    int sign = text[pos] == '-' ? -1 : 1;
    int hours = 0, minutes = 0;
    size_t rest = text.size() - pos - 1;
    // The length is tested first, which keeps the look at the colon inside the text.
    if (rest == 5 && text[pos + 3] == ':') {
        if (!digits(text, pos + 1, 2, hours) || !digits(text, pos + 4, 2, minutes)) return false;
    } else if (rest == 4) {
        if (!digits(text, pos + 1, 2, hours) || !digits(text, pos + 3, 2, minutes)) return false;
    } else {
        return false;
    }
    if (minutes > 59) return false;
    // The sign covers hours and minutes together: "-03:30" gives -210. The 14-hour limit is left
    // to build().
    p.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

}  // namespace

bool DateTime::isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::daysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range");
    const int* table = isLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return table[month] - table[month - 1];
}

int DateTime::checkedOffsetMinutes(TimeSpan offset) {
    // Offsets are stored in minutes, so a remainder of seconds would be lost without notice.
    if (offset.ticks() % TimeSpan::TicksPerMinute != 0)
        throw std::out_of_range("DateTime: offset is not whole minutes");
    int64_t minutes = offset.ticks() / TimeSpan::TicksPerMinute;
    if (minutes < -MaxOffsetMinutes || minutes > MaxOffsetMinutes)
        throw std::out_of_range("DateTime: offset out of range");
    return static_cast<int>(minutes);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, TimeSpan offset) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw std::out_of_range("DateTime: date out of range");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: time out of range");
    m_ticks = dateToDays(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
              millisecond * TimeSpan::TicksPerMillisecond;
    m_offsetMinutes = checkedOffsetMinutes(offset);
}

DateTime DateTime::fromTicks(int64_t ticks, TimeSpan offset) {
    // The limit applies to the wall clock; the same instant in UTC may lie outside the calendar.
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
    return DateTime(ticks, checkedOffsetMinutes(offset));
}

DateTime DateTime::fromUnixMilliseconds(int64_t unixMilliseconds, TimeSpan offset) {
    constexpr int64_t limit = MaxTicks / TimeSpan::TicksPerMillisecond;
    // A coarse bound that keeps the multiplication below from overflowing. fromTicks() makes the
    // exact check on the sum.
    if (unixMilliseconds < -limit || unixMilliseconds > limit)
        throw std::out_of_range("DateTime: Unix time out of range");
    int minutes = checkedOffsetMinutes(offset);
    return fromTicks(
        UnixEpochTicks + unixMilliseconds * TimeSpan::TicksPerMillisecond + minutes * TimeSpan::TicksPerMinute, offset);
}

int64_t DateTime::toUnixMilliseconds() const {
    int64_t delta = toUniversalTicks() - UnixEpochTicks;
    // Floor, so that instants before 1970 round towards the past.
    int64_t ms = delta / TimeSpan::TicksPerMillisecond;
    // Division truncates towards zero: one tick before 1970 gives 0 with remainder -1, and the
    // decrement makes it -1 ms.
    if (delta % TimeSpan::TicksPerMillisecond < 0) --ms;
    return ms;
}

DateTime DateTime::toOffset(TimeSpan offset) const {
    int minutes = checkedOffsetMinutes(offset);
    // Through UTC: 09:00 at +09:00 is 00:00 UTC, and so 01:00 at +01:00. Near the ends of the
    // calendar the new wall clock may not fit, and fromTicks() throws.
    return fromTicks(toUniversalTicks() + minutes * TimeSpan::TicksPerMinute, offset);
}

void DateTime::dateParts(int* year, int* month, int* day, int* dayOfYear) const {
    int64_t n = m_ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    // Day 146,096 of the cycle divides to 4 by 36,524, though only centuries 0 to 3 exist. The
    // year step below has the same case: day 1,460 divided by 365 gives 4.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    if (year) *year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    if (dayOfYear) *dayOfYear = static_cast<int>(n + 1);
    if (month || day) {
        // The fourth year of a group is leap, except in the last group of a century, unless that
        // century closes the 400 years. 1900 has y1 = 3, y4 = 24, y100 = 2 and is common; 2000 has
        // y100 = 3 and is leap.
        bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
        const int* table = leap ? DaysToMonth366 : DaysToMonth365;
        // Dividing by 32 gives a first guess that is never too late, as no month is longer than 31
        // days. In a common year n = 59 starts at month 2, moves to 3 because 59 >= table[2], and
        // gives 1 March.
        int m = static_cast<int>(n >> 5) + 1;
        while (n >= table[m]) ++m;
        if (month) *month = m;
        if (day) *day = static_cast<int>(n - table[m - 1] + 1);
    }
}

int DateTime::year() const {
    int v;
    dateParts(&v, nullptr, nullptr, nullptr);
    return v;
}

int DateTime::month() const {
    int v;
    dateParts(nullptr, &v, nullptr, nullptr);
    return v;
}

int DateTime::day() const {
    int v;
    dateParts(nullptr, nullptr, &v, nullptr);
    return v;
}

int DateTime::dayOfYear() const {
    int v;
    dateParts(nullptr, nullptr, nullptr, &v);
    return v;
}

DateTime DateTime::add(TimeSpan span) const {
    int64_t result;
    if (__builtin_add_overflow(m_ticks, span.ticks(), &result) || result < 0 || result > MaxTicks)
        throw std::out_of_range("DateTime: result out of range");
    // The offset is carried over unchanged, even when the result falls where local rules would use
    // another; Clock::localTime() looks that up.
    return DateTime(result, m_offsetMinutes);
}

TimeSpan DateTime::operator-(const DateTime& other) const {
    return TimeSpan::fromTicks(toUniversalTicks() - other.toUniversalTicks());
}

std::string DateTime::toString() const {
    int y, mo, d;
    dateParts(&y, &mo, &d, nullptr);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, hour(), minute(), second());
    int fraction = static_cast<int>(m_ticks % TimeSpan::TicksPerSecond);
    if (fraction != 0) {
        int width = 7;
        // Each dropped zero narrows the field, and the padding keeps leading zeros: 500 ticks
        // become 5 in width 5, written ".00005".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        n += std::snprintf(buffer + n, sizeof buffer - n, ".%0*d", width, fraction);
    }
    if (!(m_ticks == 0 && m_offsetMinutes == 0)) {
        // The sign is written apart from the magnitude, because -30 / 60 is 0 and would lose it;
        // -30 minutes gives "-00:30".
        int minutes = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
        n += std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", m_offsetMinutes < 0 ? '-' : '+', minutes / 60,
                           minutes % 60);
    }
    return std::string(buffer, static_cast<size_t>(n));
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Parts p;
    // digits() checks its own bounds; the length test must come before the direct look at the
    // separators.
    if (!digits(text, 0, 4, p.year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, p.month) ||
        text[7] != '-' || !digits(text, 8, 2, p.day))
        return std::nullopt;
    size_t pos = 10;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!parseTime(text, pos, p)) return std::nullopt;
    }
    // Also reached without a time, so an offset may directly follow the date, as in "2026-12-27Z".
    if (!parseOffset(text, pos, p)) return std::nullopt;
    return build(p);
}

std::optional<DateTime> DateTime::parseInvariant(std::string_view text) {
    // The two forms cannot be confused: slash text has its first slash within three characters,
    // where parse() needs four digits.
    if (auto iso = parse(text)) return iso;
    Parts p;
    size_t pos = 0;
    if (!shortNumber(text, pos, p.month) || pos >= text.size() || text[pos++] != '/' ||
        !shortNumber(text, pos, p.day) || pos >= text.size() || text[pos++] != '/' || !digits(text, pos, 4, p.year))
        return std::nullopt;
    pos += 4;
    if (pos < text.size()) {
        if (text[pos++] != ' ') return std::nullopt;
        // Once a space follows the date, hour and minute are required and only the seconds may be
        // missing. The month comes first, so "3/4/2026 9:05" is 4 March, 09:05.
        if (!shortNumber(text, pos, p.hour) || pos >= text.size() || text[pos++] != ':' ||
            !digits(text, pos, 2, p.minute))
            return std::nullopt;
        pos += 2;
        if (pos < text.size()) {
            if (text[pos] != ':' || !digits(text, pos + 1, 2, p.second)) return std::nullopt;
            pos += 3;
        }
        if (pos != text.size()) return std::nullopt;
    }
    return build(p);
}

}  // namespace engine
