/*
 * Constructors and destructors keep a list of the live groups, which updateAll walks, calling
 * update on each. A group holds only a pointer to the caller's spheres, so that array must outlive
 * the tests. The flag at index i remembers the last result for sphere i, and a handler call
 * follows only when a new result differs from it.
 */
#include "engine/world/VisibilityGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {
std::vector<VisibilityGroup*>& groups() {
    // Built inside the first group's constructor, so it outlives groups that are themselves
    // static.
    static std::vector<VisibilityGroup*> list;
    return list;
}
}  // namespace

VisibilityGroup::VisibilityGroup(Camera* camera) : m_camera(camera) { groups().push_back(this); }

VisibilityGroup::~VisibilityGroup() {
    auto& list = groups();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void VisibilityGroup::setTargetCamera(Camera* camera) { m_camera = camera; }

void VisibilityGroup::setDistanceReferencePoint(Transform* point) { m_reference = point; }

void VisibilityGroup::setBoundingSpheres(const BoundingSphere* spheres, int count) {
    m_spheres = spheres;
    setBoundingSphereCount(count);
}

void VisibilityGroup::setBoundingSphereCount(int count) {
    m_count = m_spheres ? std::max(0, count) : 0;
    // Flags of the indices that remain are kept, even when the array was swapped; added ones start
    // as not visible.
    m_visible.resize(static_cast<size_t>(m_count), 0);
}

bool VisibilityGroup::isVisible(int index) const {
    return index >= 0 && index < m_count && m_visible[static_cast<size_t>(index)];
}

bool VisibilityGroup::sphereVisible(const Camera& camera, const BoundingSphere& s) const {
    // The sphere's reach in viewport units along the camera's own axes.
    const Vector3 c = camera.worldToViewportPoint(s.position);
    const Vector3 right = Camera::rotate({s.radius, 0, 0}, camera.transform()->eulerAngles());
    const Vector3 up = Camera::rotate({0, s.radius, 0}, camera.transform()->eulerAngles());
    const Vector3 cx = camera.worldToViewportPoint(s.position + right);
    const Vector3 cy = camera.worldToViewportPoint(s.position + up);
    // A centre outside the 0 to 1 view still counts while its reach touches the edge: x = -0.1
    // passes with rx = 0.15 and fails with rx = 0.05.
    const float rx = std::hypot(cx.x - c.x, cx.y - c.y);
    const float ry = std::hypot(cy.x - c.x, cy.y - c.y);
    if (!camera.orthographic() && c.z + s.radius < camera.nearClipPlane()) return false;
    if (c.z - s.radius > camera.farClipPlane()) return false;
    return c.x >= -rx && c.x <= 1 + rx && c.y >= -ry && c.y <= 1 + ry;
}

void VisibilityGroup::update() {
    const Camera* camera = m_camera.get();
    for (int i = 0; i < m_count; ++i) {
        const bool was = m_visible[static_cast<size_t>(i)] != 0;
        // With no camera or a disabled one every sphere tests as not visible, so those seen before
        // are reported as gone.
        const bool now = camera && camera->enabled() && sphereVisible(*camera, m_spheres[i]);
        if (now == was) continue;
        m_visible[static_cast<size_t>(i)] = now;
        // The handler may change the group (or end it): read nothing of it afterwards but the loop's bounds.
        if (m_onStateChanged) m_onStateChanged(VisibilityEvent{i, now, was});
        if (i >= m_count) break;
    }
}

void VisibilityGroup::updateAll() {
    // Copy: a handler may end a group or make one.
    const std::vector<VisibilityGroup*> list = groups();
    for (VisibilityGroup* g : list)
        if (std::find(groups().begin(), groups().end(), g) != groups().end()) g->update();
}

}  // namespace engine
