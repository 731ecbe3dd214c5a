#pragma once
// Position, rotation and scale of an entity relative to its parent. World
// values compose planar transforms (rotation about z, per-axis scale), which
// is what a 2D game needs; rotations about x and y are kept but not composed.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Entity;

class Transform : public Object {
public:
    explicit Transform(Entity* owner) : m_entity(owner) {}
    ~Transform() override = default;

    Entity* entity() const { return m_entity; }
    Transform* parent() const;

    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vector3 p) {
        m_localPosition = p;
        onChanged();
    }
    Vector3 localEulerAngles() const { return m_localEuler; }
    void setLocalEulerAngles(Vector3 e) {
        m_localEuler = e;
        onChanged();
    }
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(Vector3 s) {
        m_localScale = s;
        onChanged();
    }

    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotationZ() const;  // world rotation about z, degrees
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;
    Vector3 transformDirection(Vector3 local) const;

    void translate(Vector3 d) { setPosition(position() + d); }

    // Hierarchy shortcuts onto the entity.
    size_t childCount() const;
    Transform* getChild(size_t index) const;
    Transform* find(const std::string& path) const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();

protected:
    virtual void onChanged() {}

private:
    Entity* m_entity;
    Vector3 m_localPosition{};
    Vector3 m_localEuler{};
    Vector3 m_localScale{1, 1, 1};
};

}  // namespace engine
