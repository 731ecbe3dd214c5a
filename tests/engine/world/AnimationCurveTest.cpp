#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/world/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    AnimationCurve empty;
    EXPECT_EQ(empty.evaluate(0.5f), 0.f);
    AnimationCurve one({Keyframe(2, 7)});
    for (float t : {-10.f, 2.f, 3.f, 100.f}) EXPECT_EQ(one.evaluate(t), 7.f) << t;
}

TEST(AnimationCurve, LinearIsAStraightLineClampedOutside) {
    AnimationCurve c = AnimationCurve::linear(1, 10, 3, 20);
    struct Case {
        float t, v;
    } cases[] = {
        {-5, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {2.5f, 17.5f}, {3, 20}, {9, 20},
    };
    for (auto [t, v] : cases) EXPECT_NEAR(c.evaluate(t), v, 1e-5f) << "t=" << t;
    EXPECT_EQ(c(3), 20.f);  // the end key exactly
}

TEST(AnimationCurve, EaseInOutIsTheSmoothstepShape) {
    AnimationCurve c = AnimationCurve::easeInOut(0, 0, 1, 1);
    for (float t : {0.f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.f}) {
        float smooth = t * t * (3 - 2 * t);
        EXPECT_NEAR(c.evaluate(t), smooth, 1e-6f) << t;
    }
    // Slow at both ends compared with the straight line, symmetric about the middle.
    EXPECT_LT(c.evaluate(0.1f), 0.1f);
    EXPECT_GT(c.evaluate(0.9f), 0.9f);
    EXPECT_NEAR(c.evaluate(0.3f) + c.evaluate(0.7f), 1.f, 1e-6f);

    // Over a wider span and a falling value.
    AnimationCurve d = AnimationCurve::easeInOut(2, 10, 6, 2);
    EXPECT_NEAR(d.evaluate(4), 6.f, 1e-5f);
    EXPECT_NEAR(d.evaluate(3), 10 - 8 * 0.15625f, 1e-5f);
}

TEST(AnimationCurve, ConstantAndDegenerateConstructors) {
    AnimationCurve c = AnimationCurve::constant(0, 5, 3);
    for (float t : {-1.f, 0.f, 2.5f, 5.f, 6.f}) EXPECT_EQ(c.evaluate(t), 3.f);
    // Equal times: one key holding the end value.
    EXPECT_EQ(AnimationCurve::linear(1, 0, 1, 4).length(), 1);
    EXPECT_EQ(AnimationCurve::linear(1, 0, 1, 4).evaluate(0), 4.f);
    EXPECT_EQ(AnimationCurve::easeInOut(2, 0, 2, 9).evaluate(5), 9.f);
}

TEST(AnimationCurve, HermiteUsesTangentsScaledBySegmentWidth) {
    // Out tangent 2 from (0,0), in tangent 0 at (2,1): h10 * width * 2 at s = 0.5 is 0.125*2*2.
    AnimationCurve c({Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)});
    EXPECT_NEAR(c.evaluate(1), 0.5f + 0.5f, 1e-6f);
    // Slope at the start follows the out tangent.
    float h = 1e-3f;
    EXPECT_NEAR((c.evaluate(h) - c.evaluate(0)) / h, 2.f, 1e-2f);
}

TEST(AnimationCurve, ThreeKeysPickTheRightSegment) {
    AnimationCurve c({Keyframe(2, 4, -2, -2), Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)});  // unsorted on purpose
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c[0].time, 0.f);
    EXPECT_EQ(c[2].time, 2.f);
    EXPECT_NEAR(c.evaluate(0.5f), 0.5f, 1e-6f);  // straight segment
    EXPECT_EQ(c.evaluate(1), 1.f);  // exactly on the middle key
    // Second segment: h00*1 + h10*1*1 + h01*4 + h11*1*(-2) at s = 0.5.
    EXPECT_NEAR(c.evaluate(1.5f), 0.5f + 0.125f + 2.f + 0.25f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve c({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
    EXPECT_EQ(c.evaluate(0.99f), 1.f);
    EXPECT_EQ(c.evaluate(1.f), 5.f);
}

TEST(AnimationCurve, NaNTimeReadsAsTheStart) {
    AnimationCurve c = AnimationCurve::linear(0, 3, 1, 6);
    EXPECT_EQ(c.evaluate(std::nanf("")), 3.f);
}

TEST(AnimationCurve, KeyEditingKeepsTimeOrderAndUniqueTimes) {
    AnimationCurve c;
    EXPECT_EQ(c.addKey(1, 10), 0);
    EXPECT_EQ(c.addKey(0, 0), 0);
    EXPECT_EQ(c.addKey(2, 20), 2);
    EXPECT_EQ(c.addKey(1, 99), -1);  // a key at that time already
    EXPECT_EQ(c[1].value, 10.f);
    EXPECT_EQ(c.addKey(Keyframe(std::nanf(""), 1)), -1);

    EXPECT_EQ(c.moveKey(0, Keyframe(3, 30)), 2);  // moves to the end
    EXPECT_EQ(c[0].time, 1.f);
    EXPECT_EQ(c.moveKey(0, Keyframe(2, 0)), -1);  // collides with the key at 2
    EXPECT_EQ(c.moveKey(0, Keyframe(std::nanf(""), 0)), -1);
    EXPECT_EQ(c.length(), 3);  // a refused move loses nothing
    EXPECT_EQ(c.moveKey(5, Keyframe(9, 9)), -1);

    EXPECT_TRUE(c.removeKey(1));
    EXPECT_FALSE(c.removeKey(7));
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[0].time, 1.f);
    EXPECT_EQ(c[1].time, 3.f);

    c.setKeys({Keyframe(1, 1), Keyframe(1, 2), Keyframe(0, 0)});
    ASSERT_EQ(c.length(), 2);
    EXPECT_EQ(c[1].value, 1.f);  // the first of equal times is kept
}
