/*
 * Checks DateTime, a wall-clock tick count paired with a UTC offset. Comparison and subtraction
 * use the instant, which is wall time minus offset, while adding moves the wall time and leaves
 * the offset alone. Because == ignores the offset, the tests turn to sameRepresentation wherever
 * the offset matters too. Parts out of range make the constructors throw, whereas the parse
 * functions answer unreadable text with an empty optional.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::DateTime;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

TimeSpan hours(int h) { return TimeSpan::fromHours(h); }
TimeSpan minutes(int m) { return TimeSpan::fromMinutes(m); }

}  // namespace

TEST(DateTime, CalendarPartsMatchKnownDates) {
    struct Case {
        int y, mo, d;
        DayOfWeek dow;
        int dayOfYear;
    };
    // The dates sit around the leap rule: 1900 is no leap year, so 1 March is day 31 + 28 + 1 =
    // 60, while in 2000 day 60 is 29 February. 2100 has 365 days, 2000 and 2024 have 366.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1},         {1970, 1, 1, DayOfWeek::Thursday, 1},
        {2000, 2, 29, DayOfWeek::Tuesday, 60},   {1900, 3, 1, DayOfWeek::Thursday, 60},
        {2024, 12, 31, DayOfWeek::Tuesday, 366}, {2026, 12, 27, DayOfWeek::Sunday, 361},
        {9999, 12, 31, DayOfWeek::Friday, 365},  {2100, 12, 31, DayOfWeek::Friday, 365},
        {2000, 12, 31, DayOfWeek::Sunday, 366},  {2023, 5, 1, DayOfWeek::Monday, 121},
    };
    for (const auto& c : cases) {
        DateTime t(c.y, c.mo, c.d, 13, 45, 10, 123);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.dayOfWeek(), c.dow) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.hour(), 13);
        EXPECT_EQ(t.minute(), 45);
        EXPECT_EQ(t.second(), 10);
        EXPECT_EQ(t.millisecond(), 123);
        EXPECT_TRUE(t.date().sameRepresentation(DateTime(c.y, c.mo, c.d)));
        // 13:45:10 is 49,510 seconds, so with the 123 ms the expected value is 495,101,230,000
        // ticks.
        EXPECT_EQ(t.timeOfDay(),
                  TimeSpan::fromTicks((13 * 3600 + 45 * 60 + 10) * TimeSpan::TicksPerSecond + 123 * 10'000));
    }
    EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
    // A millisecond holds 10,000 ticks; the last representable tick therefore lies 9,999 after the
    // final whole millisecond.
    EXPECT_EQ(DateTime::maxValue().ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).ticks() + 9999);
}

TEST(DateTime, InvalidPartsThrow) {
    // A century year is a leap year only when 400 divides it, which is why 1900 fails here and
    // 2000 passes.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // An offset has to be a whole number of minutes, and 15 hours is too far; 14 hours is still
    // accepted, as the save-file cases below show.
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 0, TimeSpan::fromSeconds(30)), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 0, hours(15)), std::out_of_range);
    EXPECT_THROW(DateTime::fromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::fromTicks(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, DifferenceAndOrderUseTheInstant) {
    DateTime tokyo(2023, 5, 1, 9, 0, 0, 0, hours(9));
    DateTime london(2023, 5, 1, 0, 0, 0, 0, TimeSpan::zero());
    // 19:30 at -04:00 is 23:30 UTC on 30 April, half an hour before the instant that the other two
    // share.
    DateTime newYork(2023, 4, 30, 19, 30, 0, 0, -hours(4));
    EXPECT_EQ(tokyo, london);
    EXPECT_FALSE(tokyo.sameRepresentation(london));
    EXPECT_EQ(tokyo - london, TimeSpan::zero());
    EXPECT_EQ(london - newYork, minutes(30));
    EXPECT_EQ(newYork - tokyo, -minutes(30));
    EXPECT_LT(newYork, tokyo);
    // London's offset is zero, so its wall-clock ticks are already universal ticks.
    EXPECT_EQ(tokyo.toUniversalTicks(), london.ticks());
    // 23:30 UTC plus nine hours gives 08:30 on the next day.
    EXPECT_TRUE(newYork.toOffset(hours(9)).sameRepresentation(DateTime(2023, 5, 1, 8, 30, 0, 0, hours(9))));
    // The same wall clock under two offsets are different instants.
    EXPECT_EQ(DateTime(2023, 5, 1, 0, 0, 0, 0, TimeSpan::zero()) - DateTime(2023, 5, 1, 0, 0, 0, 0, hours(9)),
              hours(9));
}

TEST(DateTime, AddingMovesTheWallClockAndKeepsTheOffset) {
    // Half a second before the new year, so that adding 500 ms has to carry through every field up
    // to the year.
    DateTime t(2023, 12, 31, 23, 59, 59, 500, hours(9));
    DateTime u = t.addMilliseconds(500);
    EXPECT_TRUE(u.sameRepresentation(DateTime(2024, 1, 1, 0, 0, 0, 0, hours(9))));
    // 31 days lead to 31 January and 29 more to 29 February, as 2024 is a leap year.
    EXPECT_TRUE(t.addDays(60).date().sameRepresentation(DateTime(2024, 2, 29, 0, 0, 0, 0, hours(9))));
    // Fractional seconds are rounded to whole milliseconds before they are added: 0.5 ms becomes 1
    // ms, and -0.4 ms on the next line becomes nothing.
    EXPECT_EQ(t.addSeconds(0.0005) - t, TimeSpan::fromMilliseconds(1));
    EXPECT_EQ(t.addSeconds(-0.0004) - t, TimeSpan::zero());
    // 90 minutes back from 23:59:59.5 is 22:29:59.5; 25 hours forward is 00:59:59.5 on 2 January.
    EXPECT_EQ(t.addMinutes(-90).hour(), 22);
    EXPECT_EQ(t.addHours(25).day(), 2);
    EXPECT_EQ((t + TimeSpan::fromTicks(1)) - t, TimeSpan::fromTicks(1));
    EXPECT_EQ((t - hours(1)).hour(), 22);
    EXPECT_THROW(DateTime::minValue().addSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::maxValue().add(TimeSpan::fromTicks(1)), std::out_of_range);
    // A sum beyond the calendar must surface as out_of_range, even for a span this large, and not
    // as the overflow_error that TimeSpan's own arithmetic throws.
    EXPECT_THROW(t.add(TimeSpan::maxValue()), std::out_of_range);
}

TEST(DateTime, UnixMilliseconds) {
    DateTime t = DateTime::fromUnixMilliseconds(1'682'948'710'123, hours(9));
    // The offset shapes only the wall clock: the same milliseconds are 13:45:10.123 in UTC, and
    // converting back gives the number that went in.
    EXPECT_TRUE(t.sameRepresentation(DateTime(2023, 5, 1, 22, 45, 10, 123, hours(9))));
    EXPECT_EQ(t.toUnixMilliseconds(), 1'682'948'710'123);
    EXPECT_EQ(DateTime::fromUnixMilliseconds(-1).toUnixMilliseconds(), -1);
    // One tick before the epoch belongs to millisecond -1. Plain integer division would cut
    // towards zero and give 0, so the conversion has to round down.
    EXPECT_EQ(DateTime::fromTicks(DateTime::UnixEpochTicks - 1).toUnixMilliseconds(), -1);
}

TEST(DateTime, TextFormsOfTheSaveFiles) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The fraction has up to seven digits, one per power of ten down to a tick; trailing zeros are
    // dropped, and a whole second has no fraction at all. The minimum value is written without an
    // offset, yet tick 0 at +09:00 keeps its own, and other values at offset zero end in +00:00.
    const Case cases[] = {
        {DateTime::minValue(), "0001-01-01T00:00:00"},
        {DateTime(2026, 12, 27, 15, 43, 52, 0, hours(9)) + TimeSpan::fromTicks(1234567),
         "2026-12-27T15:43:52.1234567+09:00"},
        {DateTime(2026, 12, 27, 15, 43, 52), "2026-12-27T15:43:52+00:00"},
        {DateTime(2023, 5, 1, 13, 45, 10, 100, -(hours(3) + minutes(30))), "2023-05-01T13:45:10.1-03:30"},
        {DateTime(2023, 5, 1, 13, 45, 10, 120, minutes(345)), "2023-05-01T13:45:10.12+05:45"},
        {DateTime(2023, 5, 1) + TimeSpan::fromTicks(1), "2023-05-01T00:00:00.0000001+00:00"},
        {DateTime::fromTicks(0, hours(9)), "0001-01-01T00:00:00+09:00"},
        {DateTime::maxValue(hours(14)), "9999-12-31T23:59:59.9999999+14:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toString(), c.text);
        auto back = DateTime::parse(c.text);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_TRUE(back->sameRepresentation(c.value)) << c.text << " read back as " << back->toString();
    }
}

TEST(DateTime, ParseAcceptsOtherOffsetsAndRejectsMalformedText) {
    struct Case {
        const char* text;
        DateTime value;
    };
    // Text without an offset reads as offset zero, the same as Z. The offset may lack its colon, a
    // space may stand for the T, and the seconds or the whole time may be left out.
    const Case accepted[] = {
        {"2023-05-01T13:45:10Z", DateTime(2023, 5, 1, 13, 45, 10)},
        {"2023-05-01T13:45:10", DateTime(2023, 5, 1, 13, 45, 10)},
        {"2023-05-01T13:45:10+0900", DateTime(2023, 5, 1, 13, 45, 10, 0, hours(9))},
        {"2023-05-01T13:45:10.5-00:30", DateTime(2023, 5, 1, 13, 45, 10, 500, -minutes(30))},
        {"2023-05-01 13:45:10", DateTime(2023, 5, 1, 13, 45, 10)},
        {"2023-05-01T13:45", DateTime(2023, 5, 1, 13, 45)},
        {"2023-05-01", DateTime(2023, 5, 1)},
        {"0001-01-01T00:00:00Z", DateTime::minValue()},
    };
    for (const auto& c : accepted) {
        auto v = DateTime::parse(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_TRUE(v->sameRepresentation(c.value)) << c.text << " read as " << v->toString();
    }
    // Date fields need their full width, a fraction needs one to seven digits, and nothing may
    // follow the offset, not even a space. Well-formed text is refused too when its values don't
    // exist, such as 29 February 2023 or hour 24.
    const char* rejected[] = {
        "",
        "2023-5-01T00:00:00",
        "2023-02-29T00:00:00",
        "2023-05-01T24:00:00",
        "2023-05-01T13:60:00",
        "2023-05-01T13:45:10.",
        "2023-05-01T13:45:10.12345678",
        "2023-05-01T13:45:10+9",
        "2023-05-01T13:45:10+15:00",
        "2023-05-01T13:45:10+09:60",
        "2023-05-01T13:45:10Zx",
        "2023-05-01T13:45:10 ",
        "0000-01-01T00:00:00",
        "2023-05-01X13:45:10",
        "05/01/2023",
    };
    for (const char* text : rejected) EXPECT_FALSE(DateTime::parse(text).has_value()) << text;
}

TEST(DateTime, ParseInvariantReadsUsDatesAndIsoText) {
    // Slash dates are read month first, and the result has offset zero.
    auto a = DateTime::parseInvariant("12/27/2026 15:43:52");
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(a->sameRepresentation(DateTime(2026, 12, 27, 15, 43, 52)));
    // Here month, day and hour may have a single digit, unlike in the ISO form, and missing
    // seconds count as zero.
    auto b = DateTime::parseInvariant("1/2/2026 5:04");
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(b->sameRepresentation(DateTime(2026, 1, 2, 5, 4)));
    auto c = DateTime::parseInvariant("2026-12-27 15:43:52");
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(c->sameRepresentation(DateTime(2026, 12, 27, 15, 43, 52)));
    EXPECT_TRUE(DateTime::parseInvariant("02/29/2024").has_value());
    // 13/01/2026 is not retried as day first. A two-digit year is refused, and so is a T between a
    // slash date and its time.
    for (const char* bad :
         {"13/01/2026", "02/29/2023", "12/27/26", "12/27/2026 25:00", "12/27/2026T15:43:52", "12-27-2026"})
        EXPECT_FALSE(DateTime::parseInvariant(bad).has_value()) << bad;
}
