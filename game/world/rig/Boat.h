#pragma once
// The player's boat. So far: the equipped boat's id; the models come with the rig.
#include "engine/core/Component.h"

class Boat : public engine::Component {
public:
    void setBoat(int tableId) { m_boatId = tableId; }
    int boatId() const { return m_boatId; }

private:
    int m_boatId = 0;
};
