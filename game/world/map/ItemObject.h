#pragma once
// A pick-up item on a fishing map. Picking it up comes with the world; what
// exists so far is its uid and coming back after its respawn.
#include "engine/core/Component.h"

class ItemObject : public engine::Component {
public:
    int uid() const { return m_uid; }
    void setUid(int uid) { m_uid = uid; }

    // Shows the item again.
    void respawn();

private:
    int m_uid = 0;
};
