/*
 * Converts points, angles and scales between an entity's local space and world space by walking up
 * the parent chain on each call. No world value is stored, so a change to an ancestor shows in the
 * next query. The world setters turn their argument into a local value and store it through the
 * local setters, which is what makes onChanged run. The hierarchy calls at the end go straight to
 * the entity, which must not be null there.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Entity.h"

namespace engine {
namespace {
// A quarter turn takes (1, 0) to (0, 1). The early return hands unrotated points back exactly,
// with no rounding from sin and cos.
Vector3 rotateZ(Vector3 p, float degrees) {
    if (degrees == 0.f) return p;
    float r = degrees * math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
// A zero scale has no inverse; giving 0 keeps infinities and NaN from the division out of the
// result.
float safeDiv(float a, float b) { return b != 0.f ? a / b : 0.f; }
}  // namespace

Transform* Transform::parent() const {
    Entity* p = m_entity ? m_entity->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, angle 90 and position (5, 0, 0), the point
    // (1, 0, 0) becomes (2, 0, 0), (0, 2, 0), then (5, 2, 0).
    Vector3 inParent = m_localPosition + rotateZ(Vector3::scale(m_localScale, local), m_localEuler.z);
    Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    // Undoes the outermost ancestor first, then this offset, rotation and scale: the reverse order
    // of transformPoint.
    Vector3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vector3 d = rotateZ(inParent - m_localPosition, -m_localEuler.z);
    return {safeDiv(d.x, m_localScale.x), safeDiv(d.y, m_localScale.y), safeDiv(d.z, m_localScale.z)};
}

Vector3 Transform::transformDirection(Vector3 local) const { return rotateZ(local, rotationZ()); }

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(Vector3 world) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

float Transform::rotationZ() const {
    Transform* p = parent();
    return m_localEuler.z + (p ? p->rotationZ() : 0.f);
}

Vector3 Transform::eulerAngles() const {
    Transform* p = parent();
    if (!p) return m_localEuler;
    // Angles add per axis and are not wrapped: a parent at 270 and a child at 180 give 450.
    Vector3 pe = p->eulerAngles();
    return {m_localEuler.x + pe.x, m_localEuler.y + pe.y, m_localEuler.z + pe.z};
}

void Transform::setEulerAngles(Vector3 world) {
    Transform* p = parent();
    if (!p) {
        setLocalEulerAngles(world);
        return;
    }
    Vector3 pe = p->eulerAngles();
    setLocalEulerAngles({world.x - pe.x, world.y - pe.y, world.z - pe.z});
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::scale(p->lossyScale(), m_localScale) : m_localScale;
}

size_t Transform::childCount() const { return m_entity->childCount(); }
Transform* Transform::getChild(size_t index) const {
    Entity* c = m_entity->child(index);
    return c ? c->transform() : nullptr;
}
Transform* Transform::find(const std::string& path) const {
    Entity* e = m_entity->find(path);
    return e ? e->transform() : nullptr;
}
void Transform::setParent(Transform* parent, bool worldPositionStays) {
    m_entity->setParent(parent ? parent->entity() : nullptr, worldPositionStays);
}
int Transform::siblingIndex() const { return m_entity->siblingIndex(); }
void Transform::setSiblingIndex(int index) { m_entity->setSiblingIndex(index); }
void Transform::setAsLastSibling() { m_entity->setAsLastSibling(); }
void Transform::setAsFirstSibling() { m_entity->setAsFirstSibling(); }

}  // namespace engine
