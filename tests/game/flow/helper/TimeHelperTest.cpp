/*
 * Checks time texts, clock comparisons and localized durations against fixed inputs, so no result
 * depends on the real clock. The texts cut fractions off and show zero for negative or non-finite
 * input, while the comparisons keep the sign of a time already past. The localized texts come last
 * and need the string table loaded first; the other tests work without it.
 */
#include "game/flow/helper/TimeHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/data/keys/eString.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

// Takes parts beyond their usual range, such as 36 hours, and multiplies as doubles so the sum
// does not pass through int.
TimeSpan hms(int h, int m, int s) { return TimeSpan::fromSeconds(h * 3600.0 + m * 60.0 + s); }

TEST(TimeHelper, SpanTextsInEveryForm) {
    struct Case {
        const char* form;
        TimeSpan span;
        std::string expected;
    };
    // Smaller parts are cut, not rounded: 5:59:59 is "5 H" and 2:07:59 is "2:07". The largest part
    // never wraps: 75 hours are 3 * 24 + 3, 25 hours stay 25 and two hours read as 120 minutes.
    const std::vector<Case> cases = {
        {"DDHH", hms(36, 0, 0), "1 D 12 H"},
        {"DDHH", hms(5, 59, 59), "5 H"},
        {"DDHH", hms(24, 0, 0), "1 D 0 H"},  // a whole day is a day, not "0 H"
        {"DDHH", hms(23, 59, 59), "23 H"},
        {"DDHH", hms(75, 0, 0), "3 D 3 H"},
        {"HHMMSS", hms(0, 0, 0), "0:00:00"},
        {"HHMMSS", hms(25, 1, 5), "25:01:05"},
        {"HHMM", hms(2, 7, 59), "2:07"},
        {"HHMM", hms(49, 30, 0), "49:30"},
        {"MMSS", TimeSpan::fromSeconds(75), "1:15"},
        {"MMSS", hms(2, 0, 0), "120:00"},
        {"MMSS", hms(1, 0, 1), "60:01"},
        // A countdown that ran past its end reads as zero, not as negative parts.
        {"DDHH", -hms(30, 0, 0), "0 H"},
        {"HHMMSS", -hms(1, 2, 3), "0:00:00"},
        {"HHMM", -hms(1, 2, 3), "0:00"},
        {"MMSS", -TimeSpan::fromSeconds(75), "0:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.span.toString());
        // form is a plain character pointer; comparing with a std::string compares the letters and
        // not the addresses. A name that matches none of the first three ends up in the MMSS form.
        std::string got = c.form == std::string("DDHH")     ? TimeHelper::timeSpan_DDHH(c.span)
                          : c.form == std::string("HHMMSS") ? TimeHelper::timeSpan_HHMMSS(c.span)
                          : c.form == std::string("HHMM")   ? TimeHelper::timeSpan_HHMM(c.span)
                                                            : TimeHelper::timeSpan_MMSS(c.span);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(TimeHelper, SecondTextsScreenValuesUnderASecondAndNonNumbers) {
    // Converting NaN or an infinity to an integer is undefined in C++, so these values have to be
    // caught before the seconds are split into parts.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds;
        std::string mmss, mmss00, hhmmss, hhmm;
    };
    // 59.9 shows 59 seconds, cut and not rounded up to a minute. The mmss00 form differs from mmss
    // only in writing the minutes with at least two digits: "01:01" beside "1:01".
    const std::vector<Case> cases = {
        {59.9f, "0:59", "00:59", "0:00:59", "0:00"}, {3601.f, "60:01", "60:01", "1:00:01", "1:00"},
        {61.f, "1:01", "01:01", "0:01:01", "0:01"},  {0.5f, "0:00", "00:00", "0:00:00", "0:00"},
        {-30.f, "0:00", "00:00", "0:00:00", "0:00"}, {nan, "0:00", "00:00", "0:00:00", "0:00"},
        {inf, "0:00", "00:00", "0:00:00", "0:00"},   {-inf, "0:00", "00:00", "0:00:00", "0:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeHelper::timeSpan_MMSS(c.seconds), c.mmss);
        EXPECT_EQ(TimeHelper::timeSpan_MMSS_00(c.seconds), c.mmss00);
        EXPECT_EQ(TimeHelper::timeSpan_HHMMSS(c.seconds), c.hhmmss);
        EXPECT_EQ(TimeHelper::timeSpan_HHMM(c.seconds), c.hhmm);
    }
}

TEST(TimeHelper, ClockComparisons) {
    const DateTime t = DateTime::fromTicks(639'000'000'000'000'000LL);
    // The first argument is the present and the second the time in question. At the very same
    // moment it has not passed yet.
    EXPECT_FALSE(TimeHelper::isPassedTime(t, t));
    EXPECT_TRUE(TimeHelper::isPassedTime(t, t - TimeSpan::fromSeconds(1)));
    EXPECT_FALSE(TimeHelper::isPassedTime(t, t + TimeSpan::fromSeconds(1)));
    // The result is second minus first and keeps its sign, unlike the texts above, which stop at
    // zero.
    EXPECT_FLOAT_EQ(TimeHelper::getRemainSecond(t, t + TimeSpan::fromSeconds(90)), 90.f);
    EXPECT_FLOAT_EQ(TimeHelper::getRemainSecond(t, t - TimeSpan::fromSeconds(90)), -90.f);

    // Both the ISO form and month/day/year are read; 27 can only be the day.
    EXPECT_FLOAT_EQ(TimeHelper::getRemainSecond("2026-12-27T10:00:00", "2026-12-27T10:01:30"), 90.f);
    EXPECT_FLOAT_EQ(TimeHelper::getRemainSecond("12/27/2026 10:00:00", "12/27/2026 09:59:00"), -60.f);
    EXPECT_TRUE(TimeHelper::isPassedTime("2026-12-27T10:00:00", "2026-12-27T09:00:00"));
    // Texts that do not read as times give 0, which is not passed.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"", "2026-12-27T10:00:00"}, {"2026-12-27T10:00:00", ""}, {"yesterday", "2026-12-27T10:00:00"}}) {
        SCOPED_TRACE(from + " / " + to);
        EXPECT_EQ(TimeHelper::getRemainSecond(from, to), 0.f);
        EXPECT_FALSE(TimeHelper::isPassedTime(from, to));
    }
}

}  // namespace

// Durations read from rows and the short countdown of the buff list, in the
// game's texts: total minutes (never a minutes-of-the-hour wrap) and no
// placeholder left over.
TEST(TimeHelper, DurationAndShortCountdownTexts) {
    engine::testing::Harness h;
    // The wording comes from this table, so it has to be loaded before a duration is turned into
    // text.
    LocalManager::instance()->loadTable("Table/StringTable", "", "");
    struct Duration {
        double seconds;
        int minutes, secs;
    };
    // 4125.9 s is 68 * 60 + 45.9, hence 68 minutes and 45 seconds. Negative and non-number
    // durations give zero for both.
    for (const Duration& d : {Duration{3600, 60, 0}, Duration{4125.9, 68, 45}, Duration{300, 5, 0}, Duration{59, 0, 59},
                              Duration{0.5, 0, 0}, Duration{-3, 0, 0}, Duration{std::nan(""), 0, 0}}) {
        SCOPED_TRACE(d.seconds);
        const std::string text = TimeHelper::durationText(d.seconds);
        EXPECT_EQ(text, StringHelper::get(eString::MinuteSec, d.minutes, d.secs));
        // The expected text is built from the same entry, so an unfilled placeholder would be
        // equal on both sides; only this check finds it.
        EXPECT_EQ(text.find('{'), std::string::npos);
    }
    EXPECT_EQ(TimeHelper::durationText(3600), "60m 0s");
    struct Left {
        double seconds;
        std::string text;
    };
    // From 60 seconds up only whole minutes are shown, so 61 is "1m". Below that it is whole
    // seconds, cut: 59.9 is "59s".
    for (const Left& l : {Left{3600, "60m"}, Left{61, "1m"}, Left{60, "1m"}, Left{59.9, "59s"}, Left{0, "0s"},
                          Left{-5, "0s"}}) {
        SCOPED_TRACE(l.seconds);
        EXPECT_EQ(TimeHelper::remainShortText(TimeSpan::fromSeconds(l.seconds)), l.text);
    }
}
