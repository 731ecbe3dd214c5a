/*
 * Turns time spans and seconds into countdown texts and compares two clock times. The float
 * overloads first answer blank values with a fixed zero text, then convert to a TimeSpan and share
 * the span formatting. The largest unit of a clock text is a total, not a part, so it can grow
 * past 24 hours or 60 minutes. Fractions are cut, not rounded. String dates are parsed and passed
 * on to the DateTime overload.
 */
#include "game/flow/helper/TimeHelper.h"

#include <cmath>
#include <cstdint>

#include "game/data/text/StringHelper.h"

namespace {
using engine::TimeSpan;

TimeSpan nonNegative(TimeSpan t) { return t < TimeSpan::zero() ? TimeSpan::zero() : t; }

std::string pad2(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Divides the whole tick count, so days are included: a span of 2 days and 1 hour gives 49, where
// hours() would give only 1.
int64_t wholeHours(TimeSpan t) { return t.ticks() / TimeSpan::TicksPerHour; }
int64_t wholeMinutes(TimeSpan t) { return t.ticks() / TimeSpan::TicksPerMinute; }

// NaN, infinities and values under a second read as nothing left.
bool isBlank(float timeSec) { return !std::isfinite(timeSec) || timeSec < 1.f; }
}  // namespace

std::string TimeHelper::timeSpan_DDHH(TimeSpan time) {
    time = nonNegative(time);
    // From exactly one day on: "1 D 0 H" for 24 hours, not "0 H".
    if (time.ticks() >= TimeSpan::TicksPerDay)
        return std::to_string(time.days()) + " D " + std::to_string(time.hours()) + " H";
    return std::to_string(time.hours()) + " H";
}

std::string TimeHelper::timeSpan_HHMMSS(TimeSpan time) {
    time = nonNegative(time);
    // Only the minutes and seconds are padded: 25 h 3 min 7 s reads "25:03:07", and 5 min reads
    // "0:05:00".
    return std::to_string(wholeHours(time)) + ":" + pad2(time.minutes()) + ":" + pad2(time.seconds());
}

std::string TimeHelper::timeSpan_HHMMSS(float timeSec) {
    if (isBlank(timeSec)) return "0:00:00";
    return timeSpan_HHMMSS(TimeSpan::fromSeconds(timeSec));
}

std::string TimeHelper::timeSpan_HHMM(TimeSpan time) {
    time = nonNegative(time);
    // Seconds are dropped, so 1 h 5 min 59 s still reads "1:05".
    return std::to_string(wholeHours(time)) + ":" + pad2(time.minutes());
}

std::string TimeHelper::timeSpan_HHMM(float timeSec) {
    if (isBlank(timeSec)) return "0:00";
    return timeSpan_HHMM(TimeSpan::fromSeconds(timeSec));
}

std::string TimeHelper::timeSpan_MMSS(TimeSpan time) {
    time = nonNegative(time);
    // Hours run into the minutes: 3725 s reads "62:05".
    return std::to_string(wholeMinutes(time)) + ":" + pad2(time.seconds());
}

std::string TimeHelper::timeSpan_MMSS(float timeSec) {
    if (isBlank(timeSec)) return "0:00";
    return timeSpan_MMSS(TimeSpan::fromSeconds(timeSec));
}

std::string TimeHelper::timeSpan_MMSS_00(float timeSec) {
    if (isBlank(timeSec)) return "00:00";
    TimeSpan time = TimeSpan::fromSeconds(timeSec);
    // Unlike timeSpan_MMSS this pads the minutes too: 65 s reads "01:05", not "1:05".
    return pad2(wholeMinutes(time)) + ":" + pad2(time.seconds());
}

float TimeHelper::getRemainSecond(engine::DateTime from, engine::DateTime to) {
    return static_cast<float>((to - from).totalSeconds());
}

float TimeHelper::getRemainSecond(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return 0.f;
    auto a = engine::DateTime::parseInvariant(from);
    auto b = engine::DateTime::parseInvariant(to);
    if (!a || !b) return 0.f;
    return getRemainSecond(*a, *b);
}

bool TimeHelper::isPassedTime(engine::DateTime from, engine::DateTime to) {
    return !(getRemainSecond(from, to) >= 0.f);
}

bool TimeHelper::isPassedTime(const std::string& from, const std::string& to) {
    // Equal times count as not passed, and so does an empty or unparsable text, because
    // getRemainSecond answers 0 for it.
    return !(getRemainSecond(from, to) >= 0.f);
}

std::string TimeHelper::durationText(double seconds) {
    int64_t whole = 0;
    // Casting NaN or a double too large for int64_t is undefined, so the range is tested first and
    // anything outside it stays 0. 125.9 becomes 125 and is shown as 2 and 5.
    if (std::isfinite(seconds) && seconds >= 1.0 && seconds < 9.2e12) whole = static_cast<int64_t>(seconds);
    return StringHelper::get(eString::MinuteSec, whole / 60, whole % 60);
}

std::string TimeHelper::remainShortText(TimeSpan remaining) {
    // The fraction is cut before the choice of unit: 59.9 s shows 59 seconds, and 119 s shows 1
    // minute.
    const int64_t whole = static_cast<int64_t>(nonNegative(remaining).totalSeconds());
    if (whole >= 60) return StringHelper::get(eString::MinuteOnly, whole / 60);
    return StringHelper::get(eString::Sec, whole);
}
