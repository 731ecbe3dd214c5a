/*
 * Checks two time-based blends, one of a float and one of a vector, that are advanced by passing a
 * time step to update and report a done flag with the current value through a callback. Done comes
 * in the same update that reaches the duration, and later updates repeat the end value until
 * initialize is called again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/motion/UpdateLerpValue.h"
#include "framework/core/motion/UpdateLerpVector3.h"

using engine::Vector3;
using engine::testing::LogCapture;
using TLib::UpdateLerpValue;
using TLib::UpdateLerpVector3;

namespace {
struct Step {
    bool done;
    float value;
};
}  // namespace

TEST(UpdateLerpValue, ReportsTheBlendThenTheEndValueOnEveryLaterUpdate) {
    UpdateLerpValue lerp;
    lerp.initialize(0, 10, 2);
    std::vector<Step> got;
    auto record = [&](bool done, float v) { got.push_back({done, v}); };
    for (float dt : {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 3.f}) lerp.update(dt, record);
    // With 0.5 s of 2 s per step the value climbs by 2.5. The fourth step reaches exactly 2 s and
    // is already done; the 3 s step cannot push past 10.
    const std::vector<Step> expected = {{false, 2.5f}, {false, 5}, {false, 7.5f}, {true, 10}, {true, 10}, {true, 10}};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].done, expected[i].done);
        EXPECT_FLOAT_EQ(got[i].value, expected[i].value);
    }

    // initialize re-arms it, here falling.
    got.clear();
    // A quarter of the way from 4 to 2 is 3.5, which also shows that the time from the first blend
    // is gone.
    lerp.initialize(4, 2, 1);
    lerp.update(0.25f, record);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].done);
    EXPECT_FLOAT_EQ(got[0].value, 3.5f);
}

TEST(UpdateLerpValue, ZeroDurationIsDoneAtOnce) {
    UpdateLerpValue lerp;
    lerp.initialize(1, 3, 0);
    bool done = false;
    float value = 0;
    // Even a zero time step finishes a zero duration, giving the end value rather than the result
    // of dividing 0 by 0.
    lerp.update(0, [&](bool d, float v) {
        done = d;
        value = v;
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 3.f);
}

TEST(UpdateLerpValue, MissingCallbackIsAssertedAndTimeStillAdvances) {
    TLib::Console::reset();
    LogCapture cap;
    UpdateLerpValue lerp;
    lerp.initialize(0, 10, 2);
    lerp.update(1.5f, nullptr);
    EXPECT_TRUE(cap.contains("Assertion failed: callback is null"));
    float value = -1;
    // The 1.5 s passed without a callback still counts: 1.75 s of 2 s gives 8.75, where 0.25 s
    // alone would give 1.25.
    lerp.update(0.25f, [&](bool, float v) { value = v; });
    EXPECT_FLOAT_EQ(value, 8.75f);
}

TEST(UpdateLerpVector3, BlendsPerAxisAndHoldsTheEnd) {
    TLib::Console::reset();
    UpdateLerpVector3 lerp;
    lerp.initialize({0, 10, -4}, {4, 0, 4}, 1);
    std::vector<std::pair<bool, Vector3>> got;
    auto record = [&](bool d, Vector3 v) { got.push_back({d, v}); };
    for (float dt : {0.25f, 0.25f, 0.5f, 0.1f}) lerp.update(dt, record);
    ASSERT_EQ(got.size(), 4u);
    // One quarter along each axis: 0 to 4 gives 1, 10 to 0 gives 7.5, -4 to 4 gives -2.
    EXPECT_EQ(got[0], std::make_pair(false, Vector3(1, 7.5f, -2)));
    EXPECT_EQ(got[1], std::make_pair(false, Vector3(2, 5, 0)));
    EXPECT_EQ(got[2], std::make_pair(true, Vector3(4, 0, 4)));
    EXPECT_EQ(got[3], std::make_pair(true, Vector3(4, 0, 4)));

    LogCapture cap;
    lerp.update(0.1f, nullptr);
    EXPECT_TRUE(cap.contains("Assertion failed: callback is null"));
}
