/*
 * Checks TimeSpan, a signed 64-bit count of ticks. Fractional units are rounded to whole
 * milliseconds on the way in, while fromTicks and the text forms keep single ticks. Conversions
 * and sums that leave the 64-bit range throw, whereas parse answers malformed or oversized text
 * with an empty optional. Whatever toString writes in these cases must read back to the same tick
 * count, up to both ends of the range.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

using engine::TimeSpan;

namespace {

constexpr int64_t Ms = TimeSpan::TicksPerMillisecond;

}  // namespace

TEST(TimeSpan, FromSecondsRoundsToWholeMillisecondsHalvesAwayFromZero) {
    struct Case {
        double seconds;
        int64_t ticks;
    };
    // Worked in milliseconds: 0.0015 s is 1.5 and becomes 2, 1/60 s is 16.67 and becomes 17,
    // 1.23456 s is 1234.56 and becomes 1235. Negative values mirror the positive ones, so -0.5
    // becomes -1.
    const Case cases[] = {
        {0.0005, 1 * Ms},     {-0.0005, -1 * Ms},  {0.0004999, 0},        {-0.0004999, 0},
        {0.0015, 2 * Ms},     {1.0 / 60, 17 * Ms}, {0.2, 200 * Ms},       {0.02, 20 * Ms},
        {1.23456, 1235 * Ms}, {-2.5, -2500 * Ms},  {60.0, 600'000'000LL}, {0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeSpan::fromSeconds(c.seconds).ticks(), c.ticks) << c.seconds;

    // A float frame step converts through the same rule.
    EXPECT_EQ(TimeSpan::fromSeconds(static_cast<double>(1.0f / 60)).ticks(), 17 * Ms);
    // Milliseconds follow the same rounding, so this way in can't give a span of half a
    // millisecond; fromTicks can.
    EXPECT_EQ(TimeSpan::fromMilliseconds(0.5).ticks(), 1 * Ms);
    EXPECT_EQ(TimeSpan::fromMilliseconds(-0.4).ticks(), 0);
    EXPECT_EQ(TimeSpan::fromMinutes(1.5).ticks(), 90 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan::fromHours(-0.25).ticks(), -15 * TimeSpan::TicksPerMinute);
    EXPECT_EQ(TimeSpan::fromDays(1).ticks(), TimeSpan::TicksPerDay);
}

TEST(TimeSpan, FromSecondsRejectsOutOfRangeAndNaN) {
    EXPECT_THROW(TimeSpan::fromSeconds(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::fromSeconds(-1e300), std::overflow_error);
    // The 64-bit range ends a little above 10,675,199 days, so 20 million days overflow while the
    // 10 million below still fit.
    EXPECT_THROW(TimeSpan::fromDays(2e7), std::overflow_error);
    // NaN has an exception type of its own, because it is not a matter of range.
    EXPECT_THROW(TimeSpan::fromSeconds(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_NO_THROW(TimeSpan::fromDays(1e7));
}

TEST(TimeSpan, ComponentsAndTotalsCarryTheSign) {
    // Each component is cut towards zero and has the sign of the whole, so the parts add up to the
    // span again. The last 89 ticks are less than a millisecond and show in none of them.
    TimeSpan t = TimeSpan::fromTicks(-(1 * TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour +
                                       3 * TimeSpan::TicksPerMinute + 4 * TimeSpan::TicksPerSecond + 567 * Ms + 89));
    EXPECT_EQ(t.days(), -1);
    EXPECT_EQ(t.hours(), -2);
    EXPECT_EQ(t.minutes(), -3);
    EXPECT_EQ(t.seconds(), -4);
    EXPECT_EQ(t.milliseconds(), -567);
    EXPECT_DOUBLE_EQ(TimeSpan::fromSeconds(90).totalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromTicks(15'000).totalMilliseconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromHours(36).totalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::fromMinutes(-30).totalHours(), -0.5);
}

TEST(TimeSpan, ArithmeticComparesAndDetectsOverflow) {
    TimeSpan a = TimeSpan::fromSeconds(1.5), b = TimeSpan::fromSeconds(0.25);
    EXPECT_EQ((a + b).ticks(), 1750 * Ms);
    EXPECT_EQ((b - a).ticks(), -1250 * Ms);
    EXPECT_EQ((-a).ticks(), -1500 * Ms);
    // The difference is -1.25 s; duration() gives its size without the sign.
    EXPECT_EQ((b - a).duration(), TimeSpan::fromSeconds(1.25));
    TimeSpan c = a;
    // c goes from 1.5 s to 1.75 s and then to 0.25 s, which is b.
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::zero(), -b);
    EXPECT_LT(TimeSpan::minValue(), TimeSpan::zero());
    EXPECT_THROW(TimeSpan::maxValue() + TimeSpan::fromTicks(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::minValue() - TimeSpan::fromTicks(1), std::overflow_error);
    // The minimum is -2^63 ticks, and its positive counterpart is one more than the maximum, so it
    // can't be negated.
    EXPECT_THROW(-TimeSpan::minValue(), std::overflow_error);
}

TEST(TimeSpan, TextFormMatchesTheSaveFiles) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    // Unlike DateTime, a fraction is written with all seven digits or not at all, and the days
    // with their dot appear only when there are some. INT64_MIN is the delicate case: its size
    // doesn't fit in a signed 64-bit number, so neither direction may go through a plain negation.
    const Case cases[] = {
        {0, "00:00:00"},
        {60 * TimeSpan::TicksPerSecond, "00:01:00"},
        {1, "00:00:00.0000001"},
        {-1, "-00:00:00.0000001"},
        {1500 * Ms, "00:00:01.5000000"},
        {-(90 * TimeSpan::TicksPerMinute), "-01:30:00"},
        {TimeSpan::TicksPerDay, "1.00:00:00"},
        {3 * TimeSpan::TicksPerDay + 4 * TimeSpan::TicksPerHour + 5 * TimeSpan::TicksPerMinute +
             6 * TimeSpan::TicksPerSecond + 7,
         "3.04:05:06.0000007"},
        {-(2 * TimeSpan::TicksPerDay + 1234567), "-2.00:00:00.1234567"},
        {INT64_MAX, "10675199.02:48:05.4775807"},
        {INT64_MIN, "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpan::fromTicks(c.ticks).toString(), c.text);
        auto back = TimeSpan::parse(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->ticks(), c.ticks) << c.text;
    }
}

TEST(TimeSpan, ParseAcceptsShortFormsAndRejectsMalformedText) {
    struct Case {
        const char* text;
        int64_t ticks;
    };
    // A lone number means days, and two fields are hours and minutes. Fraction digits count from
    // the left, so .12 is 120 ms and not 12 ticks.
    const Case accepted[] = {
        {"01:30", 90 * TimeSpan::TicksPerMinute},
        {"1:2:3", TimeSpan::TicksPerHour + 2 * TimeSpan::TicksPerMinute + 3 * TimeSpan::TicksPerSecond},
        {"00:00:01.5", 1500 * Ms},
        {"00:00:00.12", 120 * Ms},
        {"-00:00:00.1234567", -1234567},
        {"2.03:00:00", 2 * TimeSpan::TicksPerDay + 3 * TimeSpan::TicksPerHour},
        {"2.03:00", 2 * TimeSpan::TicksPerDay + 3 * TimeSpan::TicksPerHour},
        {"5", 5 * TimeSpan::TicksPerDay},
        {"23:59:59", TimeSpan::TicksPerDay - TimeSpan::TicksPerSecond},
    };
    for (const auto& c : accepted) {
        auto v = TimeSpan::parse(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->ticks(), c.ticks) << c.text;
    }
    // Hours stop at 23 because longer spans must be written with days, and a day number with a dot
    // needs a clock part after it. 10675199.02:48:05.4775808 is one tick too many without a minus
    // sign, though the same digits are valid with one.
    const char* rejected[] = {
        "",
        "-",
        "24:00:00",
        "00:60:00",
        "00:00:60",
        "00:00:00.12345678",
        "00:00:00.",
        "1.",
        "1.2",
        "00:00:00 ",
        " 00:00:00",
        "+00:00:01",
        "a",
        "00:00:0x",
        "10675200.00:00:00",
        "10675199.02:48:05.4775808",
        "123:00",
        "1.100:00",
    };
    for (const char* text : rejected) EXPECT_FALSE(TimeSpan::parse(text).has_value()) << text;
}
