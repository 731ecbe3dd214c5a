/*
 * Checks a timer that adds up the time steps given to update and returns true once the interval is
 * reached, then counts from zero again. The first test runs tables of steps against expected
 * results; the second checks what restarts the count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/motion/UpdateTimer.h"

using TLib::UpdateTimer;

TEST(UpdateTimer, FiresOncePerIntervalAndDropsTheOvershoot) {
    struct Case {
        const char* name;
        float interval;
        bool immediately;
        std::vector<float> dts;
        std::vector<bool> fired;
    };
    const std::vector<Case> cases = {
        {"immediately fires on the first update",
         1,
         true,
         {0, 0.6f, 0.6f, 0.6f, 0.6f},
         {true, false, true, false, true}},
        {"without it waits a whole interval", 1, false, {0.5f, 0.5f, 0.25f, 0.75f}, {false, true, false, true}},
        // 1.2 s of elapsed time drops to 0, not to 0.2: the next 0.8 s does not fire.
        {"overshoot is dropped", 1, false, {1.2f, 0.8f, 0.2f}, {true, false, true}},
        {"a zero interval fires every update", 0, false, {0, 0.1f}, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh timer for each case keeps elapsed time from carrying over between rows.
        UpdateTimer timer;
        timer.initialize(c.interval, c.immediately);
        std::vector<bool> fired;
        for (float dt : c.dts) fired.push_back(timer.update(dt));
        EXPECT_EQ(fired, c.fired);
    }
}

TEST(UpdateTimer, ClearAndReinitializeRestartTheInterval) {
    UpdateTimer timer;
    timer.initialize(1, false);
    EXPECT_FALSE(timer.update(0.9f));
    timer.clearElapsedTime();
    EXPECT_FALSE(timer.update(0.9f));
    // Only 0.9 + 0.1 counts here, because the 0.9 s before the clear is gone; otherwise the
    // previous update would have fired.
    EXPECT_TRUE(timer.update(0.1f));
    EXPECT_FALSE(timer.update(0.5f));
    timer.initialize(2, true);
    // The immediate flag fires with no time passed, and the new 2 s interval then starts from
    // zero, so 1.5 s is too short.
    EXPECT_TRUE(timer.update(0));
    EXPECT_FALSE(timer.update(1.5f));
}
