#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/motion/ObjectShaker.h"

using engine::Entity;
using engine::Vector3;
using engine::testing::Harness;
using TLib::ObjectShaker;

namespace {

// Records its entity's position after the routines of every frame.
struct Tracker : engine::Component {
    std::vector<Vector3> path;
    bool local = false;
    void lateUpdate() override { path.push_back(local ? transform()->localPosition() : transform()->position()); }
};

// Shake draws for frames 1..n along x only: x = (2u - 1) * intensity with u = 0.5 + 0.05k, so frame k is at 0.2k
// with intensity 2 (y and z ranges are empty and give 0 whatever their draw).
std::vector<float> xDraws(int frames) {
    std::vector<float> s;
    for (int k = 1; k <= frames; ++k) {
        s.push_back(0.5f + 0.05f * k);
        s.push_back(0);
        s.push_back(0);
    }
    return s;
}

class ObjectShakerTest : public ::testing::Test {
protected:
    static constexpr float dt = 0.0625f;  // exact in binary, so waits end on whole frames
    void SetUp() override {
        TLib::Console::reset();
        object = Entity::create("Shaken");
        object->transform()->setPosition({5, 1, 0});
        tracker = object->addComponent<Tracker>();
        h.runFrame(dt);
        tracker->path.clear();
    }
    ObjectShaker::Data data(int count) {
        ObjectShaker::Data d;
        d.owner = tracker;
        d.shakeDir = {1, 0, 0};
        d.shakeTime = 0.25f;
        d.shakeIntensity = 2;
        d.count = count;
        d.countInterval = 0.125f;
        return d;
    }
    std::vector<float> xOffsets() const {
        std::vector<float> out;
        for (const Vector3& p : tracker->path) out.push_back(p.x - 5);
        return out;
    }
    void expectOffsets(const std::vector<float>& expected) const {
        std::vector<float> got = xOffsets();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "frame " << i + 2;
    }

    Harness h;
    Entity* object = nullptr;
    Tracker* tracker = nullptr;
};

}  // namespace

TEST_F(ObjectShakerTest, CountedSeriesShakesPausesAndReturnsToItsRest) {
    engine::Random::setScript(xDraws(8));
    ObjectShaker shaker;
    shaker.run(data(2));
    EXPECT_NEAR(object->transform()->position().x - 5, 0.2f, 1e-5f);  // the first shake step ran in the start
    EXPECT_TRUE(shaker.isRunning());
    h.runFrames(13, dt);
    // Frames 2..14: shake (four frames in all), pause, shake, pause, then back at rest.
    expectOffsets({0.4f, 0.6f, 0.8f, 0.8f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.6f, 1.6f, 1.6f, 0});
    EXPECT_FALSE(shaker.isRunning());
    EXPECT_EQ(object->transform()->position(), Vector3(5, 1, 0));
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
}

TEST_F(ObjectShakerTest, StartDelayComesFirstAndCountZeroEndsAfterIt) {
    ObjectShaker shaker;
    ObjectShaker::Data d = data(0);
    d.startDelay = 0.125f;
    shaker.run(d);
    EXPECT_TRUE(shaker.isRunning());
    h.runFrames(2, dt);
    EXPECT_FALSE(shaker.isRunning());
    expectOffsets({0, 0});

    // Without a delay a count of 0 ends inside run, and the shaker can run again.
    shaker.run(data(0));
    EXPECT_FALSE(shaker.isRunning());
    engine::Random::setScript(xDraws(1));
    shaker.run(data(1));
    EXPECT_TRUE(shaker.isRunning());
    EXPECT_NEAR(object->transform()->position().x - 5, 0.2f, 1e-5f);
}

TEST_F(ObjectShakerTest, StopReturnsToTheRememberedPositionAndStopsTheShakeUnderWay) {
    ObjectShaker shaker;
    shaker.run(data(3));
    h.runFrames(2, dt);
    EXPECT_NE(object->transform()->position(), Vector3(5, 1, 0));
    shaker.stop();
    EXPECT_EQ(object->transform()->position(), Vector3(5, 1, 0));
    EXPECT_FALSE(shaker.isRunning());
    tracker->path.clear();
    h.runFrames(6, dt);
    for (const Vector3& p : tracker->path) EXPECT_EQ(p, Vector3(5, 1, 0));
}

TEST_F(ObjectShakerTest, RunningAgainKeepsTheSeriesButTakesTheNewRest) {
    ObjectShaker shaker;
    shaker.run(data(-1));
    h.runFrames(3, dt);
    Vector3 displaced = object->transform()->position();
    // The running series stays; the data and rest position are replaced all the same.
    shaker.run(data(1));
    EXPECT_EQ(shaker.oriPosition(), displaced);
    h.runFrames(40, dt);
    EXPECT_TRUE(shaker.isRunning());  // still the endless series
    shaker.stop();
    EXPECT_EQ(object->transform()->position(), displaced);
}

TEST_F(ObjectShakerTest, EndlessLocalShakeStaysAroundTheLocalRest) {
    Entity* parent = Entity::create("Parent");
    parent->transform()->setPosition({100, 0, 0});
    object->setParent(parent);
    object->transform()->setLocalPosition({1, 2, 3});
    tracker->local = true;
    ObjectShaker shaker;
    ObjectShaker::Data d = data(-1);
    d.isLocalPosition = true;
    d.shakeDir = {1, 1, 1};
    d.shakeIntensity = 0.5f;
    shaker.run(d);
    tracker->path.clear();
    h.runFrames(60, dt);
    ASSERT_EQ(tracker->path.size(), 60u);
    int moved = 0;
    for (const Vector3& p : tracker->path) {
        EXPECT_LE(std::fabs(p.x - 1), 0.5f);
        EXPECT_LE(std::fabs(p.y - 2), 0.5f);
        EXPECT_LE(std::fabs(p.z - 3), 0.5f);
        if (p != Vector3(1, 2, 3)) ++moved;
    }
    EXPECT_GT(moved, 30);
    EXPECT_TRUE(shaker.isRunning());
    shaker.stop();
    EXPECT_EQ(object->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST_F(ObjectShakerTest, ShakerWithoutOwnerDoesNothing) {
    engine::testing::LogCapture cap;
    ObjectShaker shaker;
    ObjectShaker::Data d = data(1);
    d.owner = nullptr;
    shaker.run(d);
    EXPECT_TRUE(cap.contains("Assertion failed: component is null"));
    EXPECT_FALSE(shaker.isRunning());
    shaker.stop();  // a missing owner: nothing
}
