#pragma once
// The fishing component of the play scene: it owns the player rig. So far it
// holds the rig and counts the move-end refreshes; the rig's creation and
// its frame work come with the world.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/world/rig/Player.h"

class FishingManager : public engine::Component {
public:
    engine::Ref<Player> m_player;

    Player* player() const { return m_player.get(); }
    void refreshMoveEnd() { ++m_refreshMoveEndCount; }
    int refreshMoveEndCount() const { return m_refreshMoveEndCount; }

private:
    int m_refreshMoveEndCount = 0;
};
