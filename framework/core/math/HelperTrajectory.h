#pragma once
// Ballistic flight under the physics gravity: launch speed toward a target,
// launch angle, flight times, range and the sampled path. Angles are in
// degrees; horizontal is the x-z plane, y is up. A flight that cannot happen
// (a target out of reach at that angle or speed) is logged and answered
// with nothing instead of a value that is not a number.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace TLib {

class HelperTrajectory {
public:
    // The points of the last path call; each call replaces them.
    static std::vector<engine::Vector3> pathPointsList;
    static float LaunchTime;

    // The velocity along the transform's forward direction that lands on the
    // target; the transform is expected to face the target, raised by angle.
    static std::optional<engine::Vector3> GetVelocityWithAngleAndTarget(const engine::Transform& initialTransform,
                                                                        engine::Vector3 destinationPos, float angle);
    static std::optional<float> GetAngle(engine::Vector3 initialVelocity, engine::Vector3 initialPosition,
                                         engine::Vector3 targetPosition, bool useHighAngle);
    static float TimeToReachApex(engine::Vector3 initialVelocity, float initialAngle);
    // The later of the two times at which the flight passes the target height.
    static std::optional<float> TimeToReachTarget(engine::Vector3 initialVelocity, float launchAngle,
                                                  float startingYHeight, float targetYHeight);
    static std::optional<float> GetMaxRange(engine::Vector3 initialVelocity, float initialAngle, float startYPos,
                                            float targetYPos);
    // numOfPoints points from time 0 to totalTime; fewer than two points are
    // logged (one point gives the start, none an empty path).
    static std::vector<engine::Vector3> GetTrajectoryPath(engine::Vector3 initialVelocity, engine::Vector3 startPos,
                                                          int numOfPoints, float totalTime);

    // The physics world's gravity.
    static engine::Vector3 gravity();
};

}  // namespace TLib
