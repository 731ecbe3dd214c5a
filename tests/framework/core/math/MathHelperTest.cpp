/*
 * Checks plane and space geometry helpers against hand-computed values: tolerant float comparison,
 * distances, a quadratic curve, angle conversion and segment crossing, plus a pair of ints with
 * derived values. Distances and crossings use x and z as the plane with y as height, while
 * directions and angles use x and y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/math/Int2.h"
#include "framework/core/math/MathHelper.h"

using engine::Vector2;
using engine::Vector3;
using TLib::MathHelper;

TEST(MathHelper, TolerantComparisons) {
    // The cases in this test place the tolerance between about 9e-7, which still passes, and 1e-5,
    // which does not.
    EXPECT_TRUE(MathHelper::isEqual(1, 1.0000005f));
    EXPECT_FALSE(MathHelper::isEqual(1, 1.00001f));
    EXPECT_TRUE(MathHelper::equal(-2, -2.0000008f));
    EXPECT_TRUE(MathHelper::isZero(0.0000009f));
    EXPECT_FALSE(MathHelper::isZero(-0.00001f));
    EXPECT_TRUE(MathHelper::zero(-0.0000005f));
}

TEST(MathHelper, PlaneDistancesIgnoreHeight) {
    EXPECT_EQ(MathHelper::VectorSqrMagnitude({0, 5, 0}, {3, -7, 4}), 25.f);
    EXPECT_EQ(MathHelper::VectorSqrMagnitude({3, 100, -4}), 25.f);
    // Sum of the absolute differences per axis: |1 - (-2)| + |2 - 6| = 3 + 4.
    EXPECT_EQ(MathHelper::absSub(1, 2, -2, 6), 7.f);
}

TEST(MathHelper, SphereTestIncludesTheSurface) {
    // A 3-4-5 triangle: the distance equals the radius, and that counts as inside.
    EXPECT_TRUE(MathHelper::isIn({3, 4, 0}, {0, 0, 0}, 5));
    EXPECT_TRUE(MathHelper::isIn({1, 2, 3}, {1, 2, 5}, 2));
    EXPECT_FALSE(MathHelper::isIn({1, 2, 3}, {1, 2, 5.01f}, 2));
    EXPECT_FALSE(MathHelper::isIn({0, 0, 1}, {0, 0, 0}, 0.5f));
}

TEST(MathHelper, BezierPointClampsItsParameter) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0};
    EXPECT_EQ(MathHelper::bezierCurve(0.5f, p0, p1, p2), Vector3(1, 1, 0));
    EXPECT_EQ(MathHelper::bezierCurve(2, p0, p1, p2), p2);
    EXPECT_EQ(MathHelper::bezierCurve(-1, p0, p1, p2), p0);
    Vector3 q = MathHelper::bezierCurve(0.25f, p0, p1, p2);
    // At 0.25 the weights are 0.5625, 0.375 and 0.0625, so x = 0.375 * 1 + 0.0625 * 2 = 0.5 and y
    // = 0.375 * 2 = 0.75.
    EXPECT_FLOAT_EQ(q.x, 0.5f);
    EXPECT_FLOAT_EQ(q.y, 0.75f);
}

TEST(MathHelper, AnglesAndDirections) {
    EXPECT_FLOAT_EQ(MathHelper::PI, 3.1415927f);
    EXPECT_FLOAT_EQ(MathHelper::HalfPI, 1.5707964f);
    struct Case {
        Vector2 dir;
        float z;
    } cases[] = {
        {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -3}, -90}, {{1, -1}, -45}, {{-2, 2}, 135}, {{0, 0}, 0},
    };
    // The angle runs counterclockwise from +x in degrees, independent of the vector's length; the
    // zero vector gives 0.
    for (auto [dir, z] : cases) {
        Vector3 r = MathHelper::getTargetRotation(dir);
        EXPECT_EQ(r.x, 0.f);
        EXPECT_EQ(r.y, 0.f);
        EXPECT_NEAR(r.z, z, 1e-4f) << dir.x << "," << dir.y;
    }
    Vector2 v = MathHelper::radianToVector2(MathHelper::HalfPI);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 1, 1e-6f);
    Vector2 d = MathHelper::degreeToVector2(180);
    EXPECT_NEAR(d.x, -1, 1e-6f);
    EXPECT_NEAR(d.y, 0, 1e-6f);
}

TEST(MathHelper, SegmentCrossingInThePlane) {
    float dist = -1;
    Vector3 at{9, 9, 9};
    // Crossing at x = 1 along a (from (0,0,0) to (4,2,0) in x, y; z carries the plane's second axis).
    EXPECT_TRUE(MathHelper::LineIntersection({0, 0, 0}, {4, 2, 0}, {1, 5, -1}, {1, 5, 1}, dist, at));
    EXPECT_NEAR(at.x, 1, 1e-6f);
    EXPECT_NEAR(at.y, 0.5f, 1e-6f);  // y interpolated along a
    EXPECT_NEAR(at.z, 0, 1e-6f);
    // x goes from 0 to 4, so 1 is a quarter of the way; the length sqrt(16 + 4) includes the
    // height.
    EXPECT_NEAR(dist, 0.25f * std::sqrt(20.f), 1e-5f);

    struct Miss {
        const char* name;
        Vector3 a1, a2, b1, b2;
    } misses[] = {
        {"past the end of b", {0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {1, 0, 3}},
        {"past the end of a", {0, 0, 0}, {1, 0, 0}, {2, 0, -1}, {2, 0, 1}},
        {"touching an end is not a crossing", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 0, 2}},
        {"parallel", {0, 0, 0}, {4, 0, 0}, {0, 0, 1}, {4, 0, 1}},
        {"collinear and overlapping", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {6, 0, 0}},
    };
    for (const auto& m : misses) {
        SCOPED_TRACE(m.name);
        // Both outputs start from marker values: a miss must set the distance to 0 yet leave the
        // point as it was.
        dist = -1;
        at = {9, 9, 9};
        EXPECT_FALSE(MathHelper::LineIntersection(m.a1, m.a2, m.b1, m.b2, dist, at));
        EXPECT_EQ(dist, 0.f);
        EXPECT_EQ(at, Vector3(9, 9, 9));
    }
}

TEST(Int2, DerivedValuesWrapLikeInts) {
    TLib::Int2 a{6, -4};
    EXPECT_EQ(a.multi(), -24);
    EXPECT_EQ(a.sum(), 2);
    EXPECT_EQ(a.sub(), 10);
    TLib::Int2 big{2147483647, 2};
    EXPECT_EQ(big.sum(), -2147483647);  // wraps, no undefined overflow
    // 2147483647 * 2 = 4294967294, which is -2 modulo 2^32.
    EXPECT_EQ(big.multi(), -2);
}
