#pragma once
// The facing of a transform in 3D, read from and written to its Euler angles
// (yaw about y, pitch about x; positive pitch looks down, as the cameras
// turn), for the helpers that aim objects: the transform itself composes
// only planar rotations.
#include <algorithm>
#include <cmath>

#include "engine/world/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace TLib::detail {

// The engine's own rotation order (z, x, then y), as the cameras turn.
inline engine::Vector3 forwardOf(const engine::Transform& t) {
    return engine::Camera::rotate(engine::Vector3::forward(), t.eulerAngles());
}

// Turns the transform to face dir, keeping its roll; a zero direction changes nothing.
inline void setForward(engine::Transform& t, engine::Vector3 dir) {
    float len = dir.magnitude();
    if (!(len > 1e-6f)) return;
    dir = dir / len;
    engine::Vector3 e = t.eulerAngles();
    float pitch = -std::asin(std::clamp(dir.y, -1.f, 1.f)) * engine::math::Rad2Deg;
    // Straight up or down has no yaw of its own: keep the current one.
    float yaw =
        (std::fabs(dir.x) > 1e-7f || std::fabs(dir.z) > 1e-7f) ? std::atan2(dir.x, dir.z) * engine::math::Rad2Deg : e.y;
    t.setEulerAngles({pitch, yaw, e.z});
}

// Spherical interpolation of two directions (lengths interpolated linearly).
inline engine::Vector3 slerp(engine::Vector3 a, engine::Vector3 b, float t) {
    t = engine::math::clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return engine::Vector3::lerp(a, b, t);
    engine::Vector3 ua = a / la, ub = b / lb;
    float d = std::clamp(engine::Vector3::dot(ua, ub), -1.f, 1.f);
    float angle = std::acos(d);
    float len = la + (lb - la) * t;
    if (angle < 1e-5f) return engine::Vector3::lerp(ua, ub, t).normalized() * len;
    if (angle > 3.14159f) {
        // Opposite directions: turn through a perpendicular, level when a is not vertical.
        engine::Vector3 side = std::fabs(ua.y) < 0.99f ? engine::Vector3::up() : engine::Vector3::right();
        engine::Vector3 across = engine::Vector3::cross(side, ua).normalized();
        float th = angle * t;
        return (ua * std::cos(th) + across * std::sin(th)) * len;
    }
    float s = std::sin(angle);
    float wa = std::sin((1 - t) * angle) / s, wb = std::sin(t * angle) / s;
    return (ua * wa + ub * wb) * len;
}

}  // namespace TLib::detail
