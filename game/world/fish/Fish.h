#pragma once
// A fish of a field map. So far: the respawn it reserves once released; the
// behaviour comes with the world.
#include "engine/core/Component.h"

class Fish : public engine::Component {
public:
    void reserveRespawn() { ++m_reserveRespawnCount; }
    int reserveRespawnCount() const { return m_reserveRespawnCount; }

private:
    int m_reserveRespawnCount = 0;
};
