#pragma once
// A fish of a field map. So far: its head (what a hook holds it by) and the
// respawn it reserves once released; the behaviour comes with the world.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Fish : public engine::Component {
public:
    engine::Ref<engine::Transform> m_head;
    // The Fish row.
    int m_tableId = 0;

    // The head's world position, or the fish's own without a head.
    engine::Vector3 headPosition() const { return m_head ? m_head->position() : transform()->position(); }
    void reserveRespawn() { ++m_reserveRespawnCount; }
    int reserveRespawnCount() const { return m_reserveRespawnCount; }
    // The fish's power, from its row once fish are set up.
    float power() const { return m_power; }
    void setPower(float power) { m_power = power; }

private:
    int m_reserveRespawnCount = 0;
    float m_power = 0;
};
