/*
 * Pins down the process-wide Clock: real local time by default, a scripted source once one is set,
 * the pause and resume records, and the offset given to a wall time. All of this is static state,
 * so the fixture puts the system clock back after its tests, and the daylight-saving test, which
 * has no fixture, does so itself. ForwardOnlyClock is tested apart, as an object that is fed
 * explicit times.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using engine::Clock;
using engine::DateTime;
using engine::ForwardOnlyClock;
using engine::TimeSpan;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::resetToSystem(); }
};

}  // namespace

TEST_F(ClockTest, SystemClockIsLocalTimeWithTheMachineOffset) {
    DateTime before = Clock::now();
    DateTime after = Clock::now();
    EXPECT_EQ(before.offset(), Clock::localOffset());
    EXPECT_LE(before, after);
    // Within a second of the Unix time the C library reports.
    int64_t unixNow = static_cast<int64_t>(std::time(nullptr));
    // Both sides are whole seconds read at slightly different moments, so a second boundary
    // between the reads can make them differ by one.
    EXPECT_LE(std::llabs(after.toUnixMilliseconds() / 1000 - unixNow), 1);
    EXPECT_GE(after.year(), 2024);
}

TEST_F(ClockTest, ScriptedSourceIsReturnedAsItIsEvenBackwards) {
    DateTime scripted(2023, 5, 1, 13, 45, 10, 0, TimeSpan::fromHours(9));
    // The lambda refers to the local, so assigning to scripted moves the clock without another
    // setSource call. The source must not be asked again once the test body has returned.
    Clock::setSource([&] { return scripted; });
    EXPECT_TRUE(Clock::hasScriptedSource());
    EXPECT_TRUE(Clock::now().sameRepresentation(scripted));
    scripted = scripted.addDays(-1);  // a scripted clock may be set back
    EXPECT_TRUE(Clock::now().sameRepresentation(scripted));
    Clock::resetToSystem();
    EXPECT_FALSE(Clock::hasScriptedSource());
    EXPECT_GT(Clock::now(), DateTime(2024, 1, 1));
}

TEST_F(ClockTest, ForwardOnlyRuleNeverGoesBackwards) {
    ForwardOnlyClock clock;
    DateTime t(2023, 5, 1, 12, 0, 0);
    EXPECT_TRUE(clock.next(t).sameRepresentation(t));
    EXPECT_TRUE(clock.next(t.addHours(-1)).sameRepresentation(t));  // set back: stays
    EXPECT_TRUE(clock.next(t.addSeconds(1)).sameRepresentation(t.addSeconds(1)));
    // Compared by instant: a later offset change that moves the wall clock
    // back without moving the instant is not a step back.
    DateTime sameInstant = t.addSeconds(1).toOffset(TimeSpan::fromHours(-5));
    // The input reads 07:00:01 at -05:00, which is 12:00:01 at offset zero. EXPECT_EQ compares
    // instants, so it holds for either representation.
    EXPECT_EQ(clock.next(sameInstant), t.addSeconds(1));
    // After a reset the last time is forgotten, so 11:00 is accepted although 12:00:01 was given
    // out before.
    clock.reset();
    EXPECT_TRUE(clock.next(t.addHours(-1)).sameRepresentation(t.addHours(-1)));
}

TEST_F(ClockTest, PauseAndResumeNoticesAreRecorded) {
    DateTime scripted(2023, 5, 1, 13, 45, 10);
    Clock::setSource([&] { return scripted; });
    EXPECT_FALSE(Clock::isPaused());
    EXPECT_EQ(Clock::lastPauseTime(), DateTime::minValue());
    Clock::notifyPause();
    EXPECT_TRUE(Clock::isPaused());
    EXPECT_TRUE(Clock::lastPauseTime().sameRepresentation(scripted));
    // Moves the clock to 13:50:10, so the second pause time can be told from the first.
    scripted = scripted.addMinutes(5);
    Clock::notifyResume();
    EXPECT_FALSE(Clock::isPaused());
    Clock::notifyPause();
    EXPECT_EQ(Clock::pauseCount(), 2);
    EXPECT_EQ(Clock::resumeCount(), 1);
    EXPECT_TRUE(Clock::lastPauseTime().sameRepresentation(scripted));
    Clock::resetToSystem();
    EXPECT_FALSE(Clock::isPaused());
    EXPECT_EQ(Clock::pauseCount(), 0);
}

TEST_F(ClockTest, ScriptedSourceMayUseTheClock) {
    // The source runs outside the clock's lock.
    Clock::setSource([] { return DateTime(2023, 5, 1).add(TimeSpan::fromSeconds(Clock::pauseCount())); });
    Clock::notifyPause();
    // The source read a count of 0 here, so the pause time is taken before the count goes up; the
    // next line sees a count of 1 and gets one second past midnight.
    EXPECT_EQ(Clock::lastPauseTime(), DateTime(2023, 5, 1));
    EXPECT_EQ(Clock::now(), DateTime(2023, 5, 1, 0, 0, 1));
}

// The system calendar under a time zone with daylight saving (POSIX rules,
// no zone files needed); which calendar localTime() uses.
TEST(Clock, TheLocalCalendarFollowsDaylightSaving) {
    const char* previous = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    // POSIX offsets count westwards, so CET-1 is one hour ahead of UTC. Summer time runs from the
    // last Sunday of March at 02:00 to the last Sunday of October at 03:00, which in 2026 are 29
    // March and 25 October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const TimeSpan winter = TimeSpan::fromHours(1), summer = TimeSpan::fromHours(2);
    struct Case {
        DateTime wall, expected;
    };
    // Only the wall time of the input counts: the last case comes in with +02:00 and leaves with
    // the winter offset. In the third case 02:30 doesn't exist that night and becomes 03:30 at
    // +02:00.
    const std::vector<Case> cases = {
        {DateTime(2026, 3, 28, 5, 0, 0), DateTime(2026, 3, 28, 5, 0, 0, 0, winter)},
        {DateTime(2026, 3, 29, 5, 0, 0), DateTime(2026, 3, 29, 5, 0, 0, 0, summer)},
        {DateTime(2026, 3, 29, 2, 30, 0), DateTime(2026, 3, 29, 3, 30, 0, 0, summer)},  // skipped: forward
        {DateTime(2026, 10, 26, 5, 0, 0, 0, summer), DateTime(2026, 10, 26, 5, 0, 0, 0, winter)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall.toString());
        EXPECT_TRUE(Clock::systemLocalTime(c.wall).sameRepresentation(c.expected))
            << Clock::systemLocalTime(c.wall).toString();
    }
    Clock::resetToSystem();
    EXPECT_TRUE(Clock::localTime(cases[1].wall).sameRepresentation(cases[1].expected));
    // A scripted clock keeps its own offset unless a calendar is set with it.
    Clock::setSource([] { return DateTime(2026, 3, 28, 12, 0, 0, 0, TimeSpan::fromHours(9)); });
    EXPECT_TRUE(Clock::localTime(cases[1].wall).sameRepresentation(cases[1].wall));
    Clock::setZone([](const DateTime& wall) { return DateTime::fromTicks(wall.ticks(), TimeSpan::fromHours(3)); });
    EXPECT_EQ(Clock::localTime(cases[1].wall).offsetMinutes(), 180);
    Clock::resetToSystem();
    // A variable that was unset must be removed again, since an empty TZ is not the same as none.
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}
