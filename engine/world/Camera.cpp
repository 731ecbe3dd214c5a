/*
 * Converts points between world, viewport and screen by chaining small steps: a world point goes
 * through camera space to the viewport and is then scaled to pixels, and the way back undoes those
 * steps in reverse. Enabled cameras also enter themselves in a shared list in the order they were
 * enabled, and main picks the first match from it.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& registry() {
    // Allocated once and never deleted, so the list still exists for a camera destroyed during
    // static destruction at exit.
    static auto* r = new std::vector<Camera*>;
    return *r;
}
Vector3 rotX(Vector3 v, float deg) {
    float r = deg * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
Vector3 rotY(Vector3 v, float deg) {
    float r = deg * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
Vector3 rotZ(Vector3 v, float deg) {
    float r = deg * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Erasing a pointer that is not listed does nothing, so a camera that was already disabled, or
// never enabled, can pass here too.
Camera::~Camera() { std::erase(registry(), this); }
void Camera::onEnable() {
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}
void Camera::onDisable() { std::erase(registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return registry(); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->isActiveAndEnabled() && c->entity()->compareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    // Zero or a negative value counts as not set and falls through to the screen's ratio.
    if (m_aspect > 0) return m_aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vector3 Camera::rotate(Vector3 v, Vector3 e) { return rotY(rotX(rotZ(v, e.z), e.x), e.y); }
// Undoes rotate by turning through the negated angles in the opposite order, y, x, then z;
// rotations about different axes do not commute, so the two orders must be changed together.
Vector3 Camera::inverseRotate(Vector3 v, Vector3 e) { return rotZ(rotX(rotY(v, -e.y), -e.x), -e.z); }

Vector3 Camera::forward() const { return rotate({0, 0, 1}, transform()->eulerAngles()); }

Vector3 Camera::toCameraSpace(Vector3 world) const {
    return inverseRotate(world - transform()->position(), transform()->eulerAngles());
}
Vector3 Camera::fromCameraSpace(Vector3 local) const {
    return transform()->position() + rotate(local, transform()->eulerAngles());
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    Vector3 l = toCameraSpace(world);
    float halfH, halfW;
    if (m_orthographic) {
        halfH = m_orthographicSize;
    } else {
        // Perspective: the half extents grow with the distance.
        halfH = std::tan(m_fieldOfView * 0.5f * math::Deg2Rad) * l.z;
    }
    halfW = halfH * aspect();
    // In perspective a point level with the camera has l.z of 0 and so no extent to divide by; it
    // reads as the viewport's centre.
    if (halfH == 0.f || halfW == 0.f) return {0.5f, 0.5f, l.z};
    // Maps -half..half to 0..1: with an orthographic size of 5 and an aspect of 2, halfW is 10, so
    // a local x of 5 gives 0.75.
    return {l.x / halfW * 0.5f + 0.5f, l.y / halfH * 0.5f + 0.5f, l.z};
}

// v.z picks the depth to project to; in perspective a depth of 0 shrinks the extents to nothing,
// and every x and y then gives the camera's own position.
Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
    float halfH = m_orthographic ? m_orthographicSize : std::tan(m_fieldOfView * 0.5f * math::Deg2Rad) * v.z;
    float halfW = halfH * aspect();
    return fromCameraSpace({(v.x - 0.5f) * 2.f * halfW, (v.y - 0.5f) * 2.f * halfH, v.z});
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const { return {v.x * pixelWidth(), v.y * pixelHeight(), v.z}; }
Vector3 Camera::screenToViewportPoint(Vector3 s) const { return {s.x / pixelWidth(), s.y / pixelHeight(), s.z}; }
Vector3 Camera::worldToScreenPoint(Vector3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vector3 Camera::screenToWorldPoint(Vector3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

}  // namespace engine
