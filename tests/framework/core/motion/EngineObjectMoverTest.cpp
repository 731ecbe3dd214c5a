/*
 * Drives an object mover frame by frame at a fixed 0.25 s step and checks position, heading and
 * the arrival flags passed to its callback. A move takes its first step inside the call itself,
 * and later steps come as the harness runs frames on the host component. Landing exactly on the
 * end still reports false, and the true follows one step later. The fixture collects these flags
 * in one list, so a test that starts a second scenario clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/motion/EngineObjectMover.h"

using engine::Entity;
using engine::Vector3;
using engine::testing::Harness;
using TLib::EngineObjectMover;

namespace {

struct Host : engine::Component {};

class EngineObjectMoverTest : public ::testing::Test {
protected:
    static constexpr float dt = 0.25f;
    void SetUp() override {
        TLib::Console::reset();
        host = Entity::create("Host")->addComponent<Host>();
        target = Entity::create("Target")->transform();
        // Runs one frame so that a 0.25 s frame time is already in place when a test calls move,
        // whose first step happens before the test runs any frame.
        h.runFrame(dt);
    }
    EngineObjectMover::Callback record() {
        return [this](bool arrived) { reports.push_back(arrived); };
    }

    Harness h;
    Host* host = nullptr;
    engine::Transform* target = nullptr;
    std::vector<bool> reports;
};

}  // namespace

TEST_F(EngineObjectMoverTest, MovesAtItsSpeedAndTurnsToFaceTheWay) {
    EngineObjectMover mover;
    // 5 units a second at 0.25 s frames: 1.25 a frame, 10 units in 8 frames.
    mover.move(host, target, {10, 0, 0}, 5, false, record());
    // Sampled before any frame runs, so index 0 holds the step taken inside move. Eight frames
    // then give nine samples, the last one being the arrival.
    std::vector<float> xs{target->position().x};
    std::vector<float> yaws{target->eulerAngles().y};
    for (int i = 0; i < 8; ++i) {
        h.runFrame(dt);
        xs.push_back(target->position().x);
        yaws.push_back(target->eulerAngles().y);
    }
    const std::vector<float> expectedX = {1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10, 10};
    ASSERT_EQ(xs.size(), expectedX.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expectedX[i], 1e-4f) << i;
    EXPECT_EQ(reports, (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
    EXPECT_FALSE(mover.isMoving());

    // Facing +z, turning to +x: half the longest turn, 0.5 s, along the arc.
    EXPECT_NEAR(yaws[0], 45, 1e-3f);
    EXPECT_NEAR(yaws[1], 90, 1e-3f);
    EXPECT_NEAR(yaws[2], 90, 1e-3f);
    EXPECT_FALSE(mover.isTurning());
}

TEST_F(EngineObjectMoverTest, TurnIsCappedAtTheMoveTime) {
    EngineObjectMover mover;
    target->setEulerAngles({0, -90, 0});  // facing -x, moving +x: the longest turn, 1 s
    // The 180 degree turn would need 1 s but gets only the 0.5 s of the move, so each 0.25 s step
    // covers 90 degrees: -90, 0, 90.
    mover.move(host, target, {1, 0, 0}, 2, false, record());  // a 0.5 s move
    // Half way through the 0.5 s turn, level: facing +z or -z.
    EXPECT_NEAR(std::fabs(target->eulerAngles().y), 0, 1e-3f);
    EXPECT_NEAR(target->eulerAngles().x, 0, 1e-3f);
    h.runFrame(dt);
    EXPECT_NEAR(target->eulerAngles().y, 90, 1e-3f);
    h.runFrame(dt);
    EXPECT_FALSE(mover.isTurning());
    EXPECT_EQ(target->position(), Vector3(1, 0, 0));
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
}

TEST_F(EngineObjectMoverTest, LocalMoveAndMovingUpward) {
    Entity* parent = Entity::create("Parent");
    parent->transform()->setPosition({50, 0, 0});
    target->setParent(parent->transform(), false);
    target->setLocalPosition({0, 0, 0});
    EngineObjectMover mover;
    // Two units at 4 a second is one unit a step: y is 1 inside move, 2 after the first frame, and
    // arrival is reported on the second. The parent's offset of 50 shows only in the world
    // position.
    mover.move(host, target, {0, 2, 0}, 4, true, record());
    h.runFrames(2, dt);
    EXPECT_EQ(target->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(target->position(), Vector3(50, 2, 0));
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
    // Facing straight up: pitched back by 90 degrees.
    EXPECT_NEAR(target->eulerAngles().x, -90, 1e-3f);
}

TEST_F(EngineObjectMoverTest, StopLeavesTheObjectWhereItIsAndAMoveReplacesTheLast) {
    EngineObjectMover mover;
    mover.move(host, target, {10, 0, 0}, 4, false, record());
    h.runFrame(dt);
    // Two steps of one unit have run by now, hence two false reports. Stopping reports nothing
    // itself, so no true follows.
    mover.stop(host);
    Vector3 stoppedAt = target->position();
    h.runFrames(4, dt);
    EXPECT_EQ(target->position(), stoppedAt);
    EXPECT_EQ(reports, (std::vector<bool>{false, false}));
    EXPECT_FALSE(mover.isMoving());
    EXPECT_FALSE(mover.isTurning());

    reports.clear();
    target->setPosition({0, 0, 0});
    mover.move(host, target, {10, 0, 0}, 4, false, record());  // one unit on, at once
    // Starts from (1, 0, 0), where the first move's only step left the target. The remaining unit
    // is covered inside this call, so the reports are one false from each move, then the arrival.
    mover.move(host, target, {1, 0, -1}, 4, false, record());  // stops the first
    h.runFrames(3, dt);
    EXPECT_EQ(target->position(), Vector3(1, 0, -1));
    EXPECT_EQ(reports, (std::vector<bool>{false, false, true}));
}

TEST_F(EngineObjectMoverTest, MissingComponentIsAsserted) {
    engine::testing::LogCapture cap;
    EngineObjectMover mover;
    mover.move(nullptr, target, {1, 0, 0}, 1, false, record());
    mover.stop(nullptr);
    // One assertion from move and one from stop. The callback is never called, not even for a
    // first step.
    EXPECT_EQ(cap.count("Assertion failed: component is null"), 2u);
    EXPECT_TRUE(reports.empty());
}
