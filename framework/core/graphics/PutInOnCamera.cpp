/*
 * Turns a camera step by step so that its target comes back within an angular limit around the
 * view direction. Setup derives one limit per axis from the fields of view, and the frame step
 * reads them, so setup has to run first. Yaw and pitch are judged separately, on flattened copies
 * of the two directions.
 */
#include "framework/core/graphics/PutInOnCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "framework/core/graphics/EngineHelper.h"

namespace TLib {
namespace {
// Vectors of almost no length count as aligned, and the clamp keeps rounding from pushing the
// cosine outside the range acos accepts.
float angleBetween(engine::Vector3 a, engine::Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.f;
    return std::acos(std::clamp(engine::Vector3::dot(a, b) / d, -1.f, 1.f)) * engine::math::Rad2Deg;
}
}  // namespace

void PutInOnCamera::initialize(engine::Camera* camera, engine::Entity* target, eType type, float bound,
                               float moveAccel) {
    Console::assertion(camera != nullptr, "camera is null");
    Console::assertion(target != nullptr, "target is null");
    m_camera = camera;
    m_target = target;
    m_type = type;
    m_moveAccel = moveAccel;
    if (!camera) return;
    // Computed once, so a later change of the field of view is not followed. With 60 degrees and a
    // bound of 0.5 the limit is 15.
    m_boundVerticalFov = camera->fieldOfView() * 0.5f * bound;
    m_boundHorizontalFov = EngineHelper::getHorizontalFov(camera) * 0.5f * bound;
}

void PutInOnCamera::update() {
    engine::Camera* cam = m_camera.get();
    engine::Entity* target = m_target.get();
    if (!cam || !target) return;
    engine::Transform* t = cam->transform();
    engine::Vector3 forward = cam->forward();
    engine::Vector3 dir = (target->transform()->position() - t->position()).normalized();
    engine::Vector3 e = t->localEulerAngles();
    float dt = engine::Time::deltaTime();
    if (m_type & Width) {
        engine::Vector3 f{forward.x, 0, forward.z}, d{dir.x, 0, dir.z};
        float a = angleBetween(f, d);
        if (a > m_boundHorizontalFov) {
            // Only the excess is worked off: 10 degrees over, dt 0.02 and a factor of 2 turn by
            // 0.4 degrees.
            float turn = (a - m_boundHorizontalFov) * dt * m_moveAccel;
            // With f along +z and d leaning to +x the cross product's y is negative, so the yaw
            // grows.
            if (engine::Vector3::cross(d, f).y > 0) turn = -turn;
            e.y += turn;
        }
    }
    if (m_type & Height) {
        engine::Vector3 f{0, forward.y, forward.z}, d{0, dir.y, dir.z};
        float a = angleBetween(f, d);
        if (a > m_boundVerticalFov) {
            float turn = (a - m_boundVerticalFov) * dt * m_moveAccel;
            if (engine::Vector3::cross(d, f).x > 0) turn = -turn;
            e.x += turn;
        }
    }
    t->setLocalEulerAngles(e);
}

}  // namespace TLib
