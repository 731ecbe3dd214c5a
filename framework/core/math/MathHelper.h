#pragma once
// Small geometry of the game's world: distances and crossings in the x-z
// plane, tolerant float comparison, a quadratic Bezier point, and angle and
// vector conversions.
#include "engine/core/Math.h"

namespace TLib {

class MathHelper {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float HalfPI = 1.5707964f;

    // Squared distance in the x-z plane; y is ignored.
    static float VectorSqrMagnitude(engine::Vector3 a, engine::Vector3 b);
    static float VectorSqrMagnitude(engine::Vector3 a);
    // Whether segment a1-a2 crosses segment b1-b2 in the x-z plane (ends
    // excluded). On a crossing, dist is the distance from a1 along a and
    // intersectPoint the crossing (y interpolated along a); otherwise dist is
    // 0. Parallel and collinear segments do not count as crossing and leave
    // intersectPoint as it was.
    static bool LineIntersection(engine::Vector3 a1, engine::Vector3 a2, engine::Vector3 b1, engine::Vector3 b2,
                                 float& dist, engine::Vector3& intersectPoint);
    // |b - a| <= 0.000001.
    static bool isEqual(float a, float b);
    static bool equal(float a, float b) { return isEqual(a, b); }
    static bool isZero(float v);
    static bool zero(float a) { return isZero(a); }
    // Distance along the axes in the plane.
    static float absSub(float x1, float z1, float x2, float z2);
    // t is clamped to 0..1.
    static engine::Vector3 bezierCurve(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    // Euler angles (degrees) of the rotation about z that turns +x toward targetDir.
    static engine::Vector3 getTargetRotation(engine::Vector2 targetDir);
    // Inside or on the sphere.
    static bool isIn(engine::Vector3 position, engine::Vector3 center, float radius);
    static engine::Vector2 radianToVector2(float radian);
    static engine::Vector2 degreeToVector2(float degree);
};

}  // namespace TLib
