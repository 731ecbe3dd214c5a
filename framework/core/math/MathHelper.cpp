/*
 * Answers distance, crossing and direction questions from the arguments alone, without keeping
 * state. The plane tests read x and z and leave y out, isIn measures in all three axes, and the
 * Vector2 conversions work with x and y. The tolerance serves only the scalar comparisons; the
 * segment test compares exactly.
 */
#include "framework/core/math/MathHelper.h"

#include <algorithm>
#include <cmath>

namespace TLib {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float Tolerance = 0.000001f;
constexpr float DegToRad = 0.017453292f;
}  // namespace

float MathHelper::VectorSqrMagnitude(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float MathHelper::VectorSqrMagnitude(Vector3 a) { return a.x * a.x + a.z * a.z; }

bool MathHelper::LineIntersection(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2, float& dist,
                                  Vector3& intersectPoint) {
    float ax = a2.x - a1.x, az = a2.z - a1.z;
    float bx = b2.x - b1.x, bz = b2.z - b1.z;
    // The cross product of the two directions in the plane; it is also the divisor for both
    // positions below.
    float den = ax * bz - az * bx;
    dist = 0.f;
    if (den == 0.f) return false;  // parallel or collinear: no single crossing point
    float cz = a1.z - b1.z, cx = a1.x - b1.x;
    // u is the position along b and t the one along a, both as fractions. For a from (0, 0) to (4,
    // 4) and b from (0, 4) to (4, 0), den is -32 and both are 0.5, so they cross at (2, 2).
    float u = (ax * cz - az * cx) / den;
    if (!(u > 0.f && u < 1.f)) return false;
    float t = (cz * bx - cx * bz) / den;
    if (!(t > 0.f && t < 1.f)) return false;
    dist = t * Vector3::distance(a1, a2);
    intersectPoint = a1 + (a2 - a1) * t;
    return true;
}

// The tolerance is absolute: from 16 upward neighbouring floats lie further apart than this, so
// only identical values pass.
bool MathHelper::isEqual(float a, float b) { return std::fabs(b - a) <= Tolerance; }

bool MathHelper::isZero(float v) { return std::fabs(0.f - v) <= Tolerance; }

float MathHelper::absSub(float x1, float z1, float x2, float z2) { return std::fabs(x2 - x1) + std::fabs(z2 - z1); }

Vector3 MathHelper::bezierCurve(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    t = engine::math::clamp01(t);
    Vector3 a = p0 + (p1 - p0) * t;
    Vector3 b = p1 + (p2 - p1) * t;
    // Three nested interpolations; at t = 0.5 the result is a quarter of p0, half of p1 and a
    // quarter of p2.
    return a + (b - a) * t;
}

Vector3 MathHelper::getTargetRotation(Vector2 targetDir) {
    // The unsigned angle between +x and the direction, signed by the side of y.
    float len = std::sqrt(targetDir.x * targetDir.x + targetDir.y * targetDir.y);
    float angle = 0.f;
    // A direction of almost no length keeps angle 0. The clamp is needed because rounding can push
    // the ratio just past 1, where acos has no result. (0, -2) gives 90 here and -90 after the
    // sign.
    if (len > 1e-15f) angle = std::acos(std::clamp(targetDir.x / len, -1.f, 1.f)) * 57.29578f;
    if (targetDir.y < 0.f) angle = -angle;
    return {0.f, 0.f, angle};
}

bool MathHelper::isIn(Vector3 position, Vector3 center, float radius) {
    float dx = position.x - center.x, dy = position.y - center.y, dz = position.z - center.z;
    // Comparing squares saves the root; a negative radius therefore acts like its positive value.
    return radius * radius >= (dx * dx + dy * dy) + dz * dz;
}

Vector2 MathHelper::radianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

Vector2 MathHelper::degreeToVector2(float degree) { return radianToVector2(degree * DegToRad); }

}  // namespace TLib
