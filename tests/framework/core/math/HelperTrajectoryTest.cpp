#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/math/HelperTrajectory.h"

using engine::Entity;
using engine::Vector3;
using engine::testing::Harness;
using engine::testing::LogCapture;
using TLib::HelperTrajectory;

namespace {
// A launcher at `from` facing the target across the plane, raised by `angle` degrees.
engine::Transform* launcher(Vector3 from, Vector3 to, float angle) {
    engine::Transform* t = Entity::create("Launcher")->transform();
    t->setPosition(from);
    float yaw = std::atan2(to.x - from.x, to.z - from.z) * engine::math::Rad2Deg;
    t->setEulerAngles({-angle, yaw, 0});
    return t;
}

// Where the flight is at time t.
Vector3 at(Vector3 start, Vector3 v, float t) {
    return start + v * t + Vector3(0, HelperTrajectory::gravity().y * 0.5f * t * t, 0);
}
}  // namespace

TEST(HelperTrajectory, LaunchVelocityAndFlightTimeLandOnTheTarget) {
    Harness h;
    TLib::Console::reset();
    struct Case {
        Vector3 from, to;
        float angle;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 45},
        {{0, 2, 0}, {3, -1, 4}, 30},  // landing below the start
        {{1, 0, 1}, {-6, 1.5f, -2}, 60},  // landing above the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        engine::Transform* t = launcher(c.from, c.to, c.angle);
        auto v = HelperTrajectory::GetVelocityWithAngleAndTarget(*t, c.to, c.angle);
        ASSERT_TRUE(v.has_value());
        // Along the launcher's forward: raised by the angle.
        float horizontal = std::sqrt(v->x * v->x + v->z * v->z);
        EXPECT_NEAR(std::atan2(v->y, horizontal) * engine::math::Rad2Deg, c.angle, 1e-3f);
        auto time = HelperTrajectory::TimeToReachTarget(*v, c.angle, c.from.y, c.to.y);
        ASSERT_TRUE(time.has_value());
        Vector3 land = at(c.from, *v, *time);
        EXPECT_NEAR(land.x, c.to.x, 1e-3f);
        EXPECT_NEAR(land.y, c.to.y, 1e-3f);
        EXPECT_NEAR(land.z, c.to.z, 1e-3f);
    }
    // 45 degrees over 10 units on level ground: v^2 = d g.
    engine::Transform* t = launcher({0, 0, 0}, {10, 0, 0}, 45);
    auto v = HelperTrajectory::GetVelocityWithAngleAndTarget(*t, {10, 0, 0}, 45);
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(v->magnitude(), std::sqrt(10 * 9.81f), 1e-3f);
    EXPECT_NEAR(HelperTrajectory::TimeToReachApex(*v, 45), *HelperTrajectory::TimeToReachTarget(*v, 45, 0, 0) / 2,
                1e-4f);
    EXPECT_NEAR(*HelperTrajectory::GetMaxRange(*v, 45, 0, 0), 10, 1e-3f);
}

TEST(HelperTrajectory, UnreachableFlightsAreReportedInsteadOfNaN) {
    Harness h;
    TLib::Console::reset();
    LogCapture cap;
    // Aiming 10 degrees up at a target 45 degrees up: at or below the aim line there is no flight.
    engine::Transform* t = launcher({0, 0, 0}, {5, 5, 0}, 10);
    EXPECT_FALSE(HelperTrajectory::GetVelocityWithAngleAndTarget(*t, {5, 5, 0}, 10).has_value());
    EXPECT_TRUE(cap.contains("Failed GetVelocityWithAngleAndTarget()"));
    // Straight above the launcher at any angle below 90 degrees.
    EXPECT_FALSE(HelperTrajectory::GetVelocityWithAngleAndTarget(*t, {0, 3, 0}, 45).has_value());

    // 2 m/s straight up never reaches 1 m higher (the apex is about 0.2 m).
    EXPECT_FALSE(HelperTrajectory::TimeToReachTarget({0, 2, 0}, 90, 0, 1).has_value());
    EXPECT_TRUE(cap.contains("Failed TimeToReachTarget()"));
    EXPECT_FALSE(HelperTrajectory::GetMaxRange({0, 2, 0}, 90, 0, 1).has_value());
    EXPECT_FALSE(HelperTrajectory::GetAngle({1, 0, 0}, {0, 0, 0}, {100, 0, 0}, true).has_value());
    EXPECT_TRUE(cap.contains("Failed GetAngle()"));
}

TEST(HelperTrajectory, LaunchAngleHitsTheTargetBothWays) {
    Harness h;
    const Vector3 from{0, 0, 0}, to{8, 1, 6};  // 10 across, 1 up
    const float speed = 15;
    for (bool high : {false, true}) {
        SCOPED_TRACE(high);
        auto angle = HelperTrajectory::GetAngle({speed, 0, 0}, from, to, high);
        ASSERT_TRUE(angle.has_value());
        float a = *angle * engine::math::Deg2Rad;
        // The flight at that angle passes through the target's height at its distance.
        float tAcross = 10 / (speed * std::cos(a));
        float y = speed * std::sin(a) * tAcross - 0.5f * 9.81f * tAcross * tAcross;
        EXPECT_NEAR(y, 1, 1e-3f);
    }
    EXPECT_GT(*HelperTrajectory::GetAngle({speed, 0, 0}, from, to, true),
              *HelperTrajectory::GetAngle({speed, 0, 0}, from, to, false));
}

TEST(HelperTrajectory, PathSamplesTheFlightAndIsKept) {
    Harness h;
    TLib::Console::reset();
    const Vector3 v{3, 4, 0}, s{1, 2, 3};
    auto two = HelperTrajectory::GetTrajectoryPath(v, s, 2, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], s);
    EXPECT_EQ(two[1], at(s, v, 2));

    auto five = HelperTrajectory::GetTrajectoryPath(v, s, 5, 2);
    ASSERT_EQ(five.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        Vector3 want = at(s, v, i * 0.5f);
        EXPECT_NEAR(five[i].x, want.x, 1e-5f);
        EXPECT_NEAR(five[i].y, want.y, 1e-5f);
        EXPECT_NEAR(five[i].z, want.z, 1e-5f);
    }
    EXPECT_EQ(HelperTrajectory::pathPointsList, five);

    // Fewer than two points are reported: one point is the start, none is empty.
    LogCapture cap;
    auto one = HelperTrajectory::GetTrajectoryPath(v, s, 1, 2);
    EXPECT_EQ(one, std::vector<Vector3>{s});
    EXPECT_TRUE(cap.contains("Failed GetTrajectoryPath(), 1 points are too few for a path"));
    EXPECT_TRUE(HelperTrajectory::GetTrajectoryPath(v, s, 0, 2).empty());
    EXPECT_TRUE(HelperTrajectory::pathPointsList.empty());
}
