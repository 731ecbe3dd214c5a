/*
 * Solves the projectile equations for a constant downward pull of 9.81. Where a flight needs a
 * square root, the term under it is worked out first, and a term that is negative or not a number
 * means a warning and an empty answer. The methods do not depend on each other's results; only the
 * path sampling writes shared state, replacing the stored point list at each call.
 */
#include "framework/core/math/HelperTrajectory.h"

#include <cmath>

#include "framework/core/console/Console.h"
#include "framework/core/motion/TransformForward.h"

namespace TLib {

using engine::Vector3;

std::vector<Vector3> HelperTrajectory::pathPointsList;
float HelperTrajectory::LaunchTime = 0.f;

namespace {
constexpr float DegToRad = 0.017453292f;
constexpr float RadToDeg = 57.29578f;

float horizontalDistance(Vector3 a, Vector3 b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

Vector3 HelperTrajectory::gravity() {
    // The planar physics keeps the standard gravity; it is never changed at run time.
    return {0.f, -9.81f, 0.f};
}

std::optional<Vector3> HelperTrajectory::GetVelocityWithAngleAndTarget(const engine::Transform& initialTransform,
                                                                       Vector3 destinationPos, float angle) {
    Vector3 start = initialTransform.position();
    float g = gravity().magnitude();
    float d = horizontalDistance(start, destinationPos);
    float dy = destinationPos.y - start.y;
    float tanA = std::tan(angle * DegToRad);
    // The height of the aim line above the target at distance d, which is the drop gravity has to
    // produce on the way.
    float den = d * tanA - dy;
    // The squared speed, from dy = d*tanA - g*d*d*(1 + tanA*tanA) / (2*v*v). A level target 10
    // away at 45 degrees gives 100 * 4.905 * 2 / 10 = 98.1, a speed of about 9.9.
    float radicand = (d * d * (g * 0.5f)) * (tanA * tanA + 1.f) / den;
    // At or below the aim line the target is out of reach at this angle.
    if (!(den > 0.f) || !std::isfinite(radicand) || radicand < 0.f) {
        Console::warning(
            "Failed GetVelocityWithAngleAndTarget(), a target {0} away and {1} up cannot be reached at {2} degrees", d,
            dy, angle);
        return std::nullopt;
    }
    float v = std::sqrt(radicand);
    return detail::forwardOf(initialTransform) * v;
}

std::optional<float> HelperTrajectory::GetAngle(Vector3 initialVelocity, Vector3 initialPosition,
                                                Vector3 targetPosition, bool useHighAngle) {
    float g = gravity().magnitude();
    float s = initialVelocity.sqrMagnitude();
    float d = horizontalDistance(initialPosition, targetPosition);
    float dy = targetPosition.y - initialPosition.y;
    // The discriminant of the quadratic in the tangent of the launch angle, with s the squared
    // speed. Below zero, no angle reaches the target at this speed.
    float k = s * s - g * (s * (2.f * dy) + d * d * g);
    if (!(k >= 0.f)) {
        Console::warning("Failed GetAngle(), the target is out of reach at speed {0}", std::sqrt(s));
        return std::nullopt;
    }
    float root = std::sqrt(k);
    // The smaller root gives the flat shot, the larger the lob. At speed 14 toward a level target
    // 10 away, root is about 169.7, so the angles are about 15 and 75 degrees. atan2 avoids a
    // division by d, so a target straight above is not a division by zero.
    return std::atan2(useHighAngle ? s + root : s - root, d * g) * RadToDeg;
}

float HelperTrajectory::TimeToReachApex(Vector3 initialVelocity, float initialAngle) {
    // Only the length of the velocity counts; its direction is replaced by initialAngle. Speed 14
    // at 45 degrees rises at 9.9 and peaks after about 1.01 seconds. A downward angle gives a
    // negative time.
    return initialVelocity.magnitude() * std::sin(initialAngle * DegToRad) / gravity().magnitude();
}

std::optional<float> HelperTrajectory::TimeToReachTarget(Vector3 initialVelocity, float launchAngle,
                                                         float startingYHeight, float targetYHeight) {
    float g = gravity().magnitude();
    float vy = initialVelocity.magnitude() * std::sin(launchAngle * DegToRad);
    // The squared vertical speed at the target height; negative means the apex lies below that
    // height.
    float radicand = vy * vy + (startingYHeight - targetYHeight) * g * 2.f;
    if (!(radicand >= 0.f)) {
        Console::warning("Failed TimeToReachTarget(), the flight never reaches height {0}", targetYHeight);
        return std::nullopt;
    }
    // The plus sign picks the later pass. With equal heights and an upward launch this is twice
    // the apex time, about 2.02 seconds for speed 14 at 45 degrees.
    return (vy + std::sqrt(radicand)) / g;
}

std::optional<float> HelperTrajectory::GetMaxRange(Vector3 initialVelocity, float initialAngle, float startYPos,
                                                   float targetYPos) {
    float g = gravity().magnitude();
    float speed = initialVelocity.magnitude();
    float vy = speed * std::sin(initialAngle * DegToRad);
    float radicand = vy * vy + (startYPos - targetYPos) * 2.f * g;
    if (!(radicand >= 0.f)) {
        Console::warning("Failed GetMaxRange(), the flight never reaches height {0}", targetYPos);
        return std::nullopt;
    }
    // Horizontal speed times the flight time that TimeToReachTarget computes: 9.9 * 2.02 is about
    // 20 for speed 14 at 45 degrees on level ground.
    return speed * std::cos(initialAngle * DegToRad) / g * (vy + std::sqrt(radicand));
}

std::vector<Vector3> HelperTrajectory::GetTrajectoryPath(Vector3 initialVelocity, Vector3 startPos, int numOfPoints,
                                                         float totalTime) {
    std::vector<Vector3> points;
    // Also keeps the divisor numOfPoints - 1 below from being zero.
    if (numOfPoints < 2) {
        Console::warning("Failed GetTrajectoryPath(), {0} points are too few for a path", numOfPoints);
        if (numOfPoints == 1) points.push_back(startPos);
        pathPointsList = points;
        return points;
    }
    const float gy = gravity().y;
    points.reserve(static_cast<size_t>(numOfPoints));
    for (int i = 0; i < numOfPoints; ++i) {
        // Dividing by one less than the count puts the last point at totalTime: five points over 2
        // seconds fall at 0, 0.5, 1, 1.5 and 2.
        float t = static_cast<float>(i) / static_cast<float>(numOfPoints - 1) * totalTime;
        // gy is negative, so the last term lowers the point, by 19.62 at t = 2.
        points.push_back(startPos + initialVelocity * t + Vector3(0.f, gy * 0.5f * t * t, 0.f));
    }
    pathPointsList = points;
    return points;
}

}  // namespace TLib
