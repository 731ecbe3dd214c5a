/*
 * Ages and expires the points before adding one, so a new point starts at age 0.
 */
#include "engine/world/TrailRenderer.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::lateUpdate() { advance(Time::deltaTime()); }

void TrailRenderer::advance(float dt) {
    if (dt > 0) {
        for (auto& p : m_points) p.age += dt;
        std::erase_if(m_points, [this](const TrailPoint& p) { return p.age > m_time; });
    }
    if (!m_emitting) return;
    Vector3 here = transform()->position();
    // An empty trail skips the distance test, so its first point is added at once.
    if (!m_points.empty() && (here - m_points.front().position).magnitude() < m_minDistance) return;
    m_points.insert(m_points.begin(), TrailPoint{here, 0});
}

}  // namespace engine
