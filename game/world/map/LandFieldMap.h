#pragma once
// The island's field map: the four buildings, the character and boat models
// standing at the island, and the decorations shown once completed.
#include <map>

#include "engine/core/Object.h"
#include "engine/scene/Clone.h"
#include "game/world/land/LandBuildings.h"
#include "game/world/map/FieldMap.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"

class LandFieldMap : public engine::Cloneable<LandFieldMap, FieldMap> {
public:
    using FieldMap::Dispose;
    void awake() override;
    void initialize() override;
    void remapRefs(const engine::CloneMap& map) override {
        map.remap(m_house, m_farm, m_marina, m_altar, m_character, m_boat);
    }

    void setCharacter(int characterId);
    void setBoat(int boatId);
    // The decoration of that Deco id, or null.
    LandDeco* getDeco(int tableId) const;

    LandHouse* house() const { return m_house.get(); }
    LandFarm* farm() const { return m_farm.get(); }
    LandMarina* marina() const { return m_marina.get(); }
    LandAltar* altar() const { return m_altar.get(); }
    Character* character() const { return m_character.get(); }
    Boat* boat() const { return m_boat.get(); }
    // The ids last put on the character and the boat (0 before).
    int characterId() const { return m_character ? m_character->characterId() : m_characterId; }
    int boatId() const { return m_boat ? m_boat->boatId() : m_boatId; }

    engine::Ref<LandHouse> m_house;
    engine::Ref<LandFarm> m_farm;
    engine::Ref<LandMarina> m_marina;
    engine::Ref<LandAltar> m_altar;
    engine::Ref<Character> m_character;
    engine::Ref<Boat> m_boat;

private:
    std::map<int, engine::Ref<LandDeco>> m_decos;
    int m_characterId = 0;
    int m_boatId = 0;
};
