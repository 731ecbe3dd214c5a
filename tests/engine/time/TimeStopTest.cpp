/*
 * Checks that game time stands still as long as at least one TimeStop is held, by an object or by
 * name, and that the last release brings the wanted speed back. Objects and names share one global
 * set of stops, so each case opens its own Harness, which begins with none held and a time scale
 * of 1.
 */
#include "engine/time/TimeStop.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using engine::Time;
using engine::TimeStop;

// Overlapping stops ending in every order: after each step, game time is
// stopped exactly while some stop is still held, and the speed set before
// comes back once the last goes.
TEST(TimeStop, OverlappingStopsReleaseInAnyOrder) {
    // "+A" holds A's stop, "-A" releases it, "~A" destroys the holder A,
    // "+tip"/"-tip" a named stop, "*" releases everything.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<bool> stoppedAfter;
    };
    // In "crossed", A's release leaves B holding, so time stays stopped until B lets go. Holds are
    // not counted per holder: after +A +A a single -A is enough. In "all at once" the star has
    // already dropped A, so the later -A changes nothing.
    const std::vector<Case> cases = {
        {"nested", {"+A", "+B", "-B", "-A"}, {true, true, true, false}},
        {"crossed", {"+A", "+B", "-A", "-B"}, {true, true, true, false}},
        {"a second hold is one stop", {"+A", "+A", "-A"}, {true, true, false}},
        {"a release not held", {"-A", "+B", "-A", "-B"}, {false, true, true, false}},
        {"a release twice", {"+A", "+B", "-A", "-A", "-B"}, {true, true, true, true, false}},
        {"a holder's end lets go", {"+A", "+B", "~A", "-B"}, {true, true, true, false}},
        {"named and object stops", {"+tip", "+A", "-tip", "-A"}, {true, true, true, false}},
        {"named twice is one stop", {"+tip", "+tip", "-tip"}, {true, true, false}},
        {"named crossed", {"+A", "+tip", "-A", "-tip"}, {true, true, true, false}},
        {"all at once", {"+A", "+tip", "*", "-A", "+B", "-B"}, {true, true, false, false, true, false}},
        {"held again after all", {"+A", "*", "+A", "-A"}, {true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        // Half speed and not the default 1, so that a return to the earlier speed can be told from
        // a plain reset.
        Time::setTimeScale(0.5f);
        // Declared after the harness, so that holders still in the map are destroyed before it.
        std::map<std::string, std::unique_ptr<TimeStop>> holders;
        auto holder = [&](const std::string& n) -> TimeStop& {
            auto& p = holders[n];
            // Made at first mention, so "-A" as a first step releases an object that has never
            // held.
            if (!p) p = std::make_unique<TimeStop>(n);
            return *p;
        };
        ASSERT_EQ(c.steps.size(), c.stoppedAfter.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const std::string& s = c.steps[i];
            const std::string who = s.substr(1);
            if (s == "*") TimeStop::releaseAll();
            else if (who == "tip" && s[0] == '+') TimeStop::holdNamed(who);
            else if (who == "tip") TimeStop::releaseNamed(who);
            else if (s[0] == '+') holder(who).hold();
            else if (s[0] == '-') holder(who).release();
            else holders.erase(who);
            SCOPED_TRACE(s);
            EXPECT_EQ(Time::timeScale(), c.stoppedAfter[i] ? 0.f : 0.5f) << "after step " << i;
            EXPECT_EQ(TimeStop::count() > 0, c.stoppedAfter[i]);
        }
    }
}

TEST(TimeStop, TheSpeedSetWhileStoppedComesBackAndTheFrameMovesNoGameTime) {
    engine::testing::Harness h;
    TimeStop pause("Pause");
    pause.hold();
    // While a stop is held the new speed is only remembered: the scale still reads 0, and 2 takes
    // effect on release.
    Time::setTimeScale(2.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    const double before = Time::time();
    h.runFrames(10, 0.1f);
    EXPECT_EQ(Time::time(), before);
    // Ten frames of 0.1 s make about one second; the looser bound leaves room for float rounding.
    EXPECT_GT(Time::unscaledTime(), 0.9);
    EXPECT_EQ(TimeStop::holders(), std::vector<std::string>{"Pause"});
    pause.release();
    EXPECT_EQ(Time::timeScale(), 2.f);
    h.runFrames(1, 0.1f);
    // One frame of 0.1 s at double speed moves game time by 0.2 s.
    EXPECT_NEAR(Time::time() - before, 0.2, 1e-6);
}

TEST(TimeStop, ANewHarnessStartsWithNoStopHeld) {
    {
        engine::testing::Harness h;
        // Left held on purpose when the harness ends.
        TimeStop::holdNamed("Left over");
        EXPECT_EQ(Time::timeScale(), 0.f);
    }
    engine::testing::Harness h;
    EXPECT_EQ(TimeStop::count(), 0u);
    EXPECT_EQ(Time::timeScale(), 1.f);
}
