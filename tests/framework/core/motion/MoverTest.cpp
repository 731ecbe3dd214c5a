#include <gtest/gtest.h>

#include <vector>

#include "engine/world/AnimationCurve.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/motion/Mover.h"

using engine::AnimationCurve;
using engine::Vector3;
using engine::testing::LogCapture;
using TLib::Mover;

namespace {
struct Step {
    bool arrived;
    Vector3 pos;
};

std::vector<Step> run(Mover& m, const std::vector<float>& dts, const AnimationCurve* move = nullptr,
                      const AnimationCurve* accel = nullptr) {
    std::vector<Step> out;
    for (float dt : dts) m.update(dt, move, accel, [&](bool a, Vector3 p) { out.push_back({a, p}); });
    return out;
}

void expectSteps(const std::vector<Step>& got, const std::vector<Step>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].arrived, expected[i].arrived);
        EXPECT_NEAR(got[i].pos.x, expected[i].pos.x, 1e-5f);
        EXPECT_NEAR(got[i].pos.y, expected[i].pos.y, 1e-5f);
        EXPECT_NEAR(got[i].pos.z, expected[i].pos.z, 1e-5f);
    }
}
}  // namespace

TEST(Mover, StraightLineWithoutCurves) {
    Mover m;
    m.initialize({0, 0, 0}, {10, 0, 0}, 2);
    EXPECT_EQ(m.startPos(), Vector3(0, 0, 0));
    EXPECT_EQ(m.endPos(), Vector3(10, 0, 0));
    // Landing exactly on the length reports (false, end); arrival comes with the next update.
    expectSteps(
        run(m, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}),
        {{false, {2.5f, 0, 0}}, {false, {5, 0, 0}}, {false, {7.5f, 0, 0}}, {false, {10, 0, 0}}, {true, {10, 0, 0}}});
    EXPECT_FLOAT_EQ(m.calvLastMoveTime(), 2.f);
}

TEST(Mover, OvershootArrivesAtTheEndWithoutStoringTheDistance) {
    Mover m;
    m.initialize({1, 1, 1}, {1, 4, 5}, 1);  // length 5 at 5 units a second
    // Arrival keeps the last stored distance (2.5), so a later update goes on
    // from there: owners re-arm or stop a mover once it arrives.
    expectSteps(run(m, {0.5f, 0.6f, 0.1f}), {{false, {1, 2.5f, 3}}, {true, {1, 4, 5}}, {false, {1, 2.8f, 3.4f}}});
}

TEST(Mover, StartEqualToEndArrivesAtOnce) {
    Mover m;
    m.initialize({3, 2, 1}, {3, 2, 1}, 1);
    expectSteps(run(m, {0, 0.5f}), {{true, {3, 2, 1}}, {true, {3, 2, 1}}});
}

TEST(Mover, MoveCurveReshapesTheProgress) {
    AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    Mover m;
    m.initialize({0, 0, 0}, {0, 0, 8}, 1);
    // Progress 0.25, 0.5, 0.75 through smoothstep: 0.15625, 0.5, 0.84375.
    expectSteps(run(m, {0.25f, 0.25f, 0.25f}, &ease),
                {{false, {0, 0, 1.25f}}, {false, {0, 0, 4}}, {false, {0, 0, 6.75f}}});
    // A curve that leaves 0..1 is clamped onto the line.
    AnimationCurve over = AnimationCurve::linear(0, 0, 1, 2);
    Mover m2;
    m2.initialize({0, 0, 0}, {4, 0, 0}, 1);
    expectSteps(run(m2, {0.25f, 0.5f}, &over), {{false, {2, 0, 0}}, {false, {4, 0, 0}}});
}

TEST(Mover, AccelerationCurveChangesTheSpeedOverTime) {
    // v = v0 + curve(elapsed / moveTime) * elapsed, with v0 = 10 / 2 = 5 and a constant curve of 4.
    AnimationCurve accel = AnimationCurve::constant(0, 1, 4);
    Mover m;
    m.initialize({0, 0, 0}, {10, 0, 0}, 2);
    // 0.5 s: v = 5 + 4 * 0.5 = 7 -> 3.5. 1 s: v = 9 -> 3.5 + 4.5 = 8. 1.5 s: v = 11 -> 13.5 > 10, arrived.
    expectSteps(run(m, {0.5f, 0.5f, 0.5f}, nullptr, &accel),
                {{false, {3.5f, 0, 0}}, {false, {8, 0, 0}}, {true, {10, 0, 0}}});
}

TEST(Mover, NonPositiveMoveTimeIsAsserted) {
    TLib::Console::reset();
    LogCapture cap;
    Mover m;
    m.initialize({0, 0, 0}, {1, 0, 0}, 0);
    EXPECT_TRUE(cap.contains("Assertion failed: Invalid moveTime 0"));
    m.initialize({0, 0, 0}, {1, 0, 0}, -0.5f);
    EXPECT_TRUE(cap.contains("Assertion failed: Invalid moveTime -0.5"));
}
