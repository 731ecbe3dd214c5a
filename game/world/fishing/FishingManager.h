#pragma once
// The fishing component of the play scene: it creates the player rig once
// and ticks it every frame and every physics step.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/world/rig/Player.h"

class FishingManager : public engine::Component {
public:
    engine::Ref<Player> m_player;

    Player* player() const { return m_player.get(); }
    void initialize() { createPlayer(); }
    void createPlayer();
    void removePlayer();
    void refreshMoveEnd();
    // The play scene calls these every frame and every physics step; the
    // engine's own calls of the same hooks then find the frame done, so the
    // rig moves once a frame whoever calls first.
    void update() override;
    void fixedUpdate() override;
    int refreshMoveEndCount() const { return m_refreshMoveEndCount; }

private:
    int m_refreshMoveEndCount = 0;
    uint64_t m_lastFrame = 0;
    double m_lastFixedTime = -1;
};
