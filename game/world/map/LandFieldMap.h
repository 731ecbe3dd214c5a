#pragma once
// The island's field map. So far: the character and boat it shows; the
// buildings and scenery come with the world.
#include "engine/core/Component.h"

class LandFieldMap : public engine::Component {
public:
    void setCharacter(int id) { m_characterId = id; }
    void setBoat(int id) { m_boatId = id; }
    int characterId() const { return m_characterId; }
    int boatId() const { return m_boatId; }

private:
    int m_characterId = 0;
    int m_boatId = 0;
};
