#pragma once
// The island camera's scroll bounds: the box of its 2D collider around the
// object's world position (the object's scale and rotation not applied),
// taken once when it wakes.
#include "engine/core/Object.h"
#include "engine/scene/Clone.h"
#include "game/world/camera/BoxCollider2D.h"

class CameraMoveArea : public engine::Cloneable<CameraMoveArea> {
public:
    void awake() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_collider2D); }

    float xMin() const { return m_xMin; }
    float xMax() const { return m_xMax; }
    float yMax() const { return m_yMax; }
    float yMin() const { return m_yMin; }

    engine::Ref<BoxCollider2D> m_collider2D;

private:
    float m_xMin = 0, m_xMax = 0, m_yMax = 0, m_yMin = 0;
};
