/*
 * Sets up the island map from the player's saved databases. initialize() readies the four
 * buildings, puts the equipped character and boat on their models, then indexes the decorations by
 * table id and shows the completed ones. awake() only asserts that the references are set, so
 * later steps test them again before use.
 */
#include "game/world/map/LandFieldMap.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/save/DBHelper.h"

namespace {
constexpr const char* kIdleLand = "idle_land";

void idleOnLand(Character* character) {
    if (character) character->setAni(kIdleLand);
}
}  // namespace

void LandFieldMap::awake() {
    TLib::Console::assertion(static_cast<bool>(m_house), "m_house is null");
    TLib::Console::assertion(static_cast<bool>(m_farm), "m_farm is null");
    TLib::Console::assertion(static_cast<bool>(m_marina), "m_marina is null");
    TLib::Console::assertion(static_cast<bool>(m_altar), "m_altar is null");
    TLib::Console::assertion(static_cast<bool>(m_character), "m_character is null");
    TLib::Console::assertion(static_cast<bool>(m_boat), "m_boat is null");
}

void LandFieldMap::initialize() {
    FieldMap::initialize();
    if (m_house) m_house->initialize();
    if (m_farm) m_farm->initialize();
    if (m_marina) m_marina->initialize();
    if (m_altar) m_altar->initialize();
    auto* characters = DBHelper::getDB<UserCharacterDB>(eDB::Character);
    // With no character database the id falls back to 1, while the boat below falls back to 0.
    setCharacter(characters ? characters->equipId() : 1);
    auto* boats = DBHelper::getDB<UserBoatDB>(eDB::Boat);
    setBoat(boats ? boats->equipId() : 0);
    // Emptied first so that a repeated initialize() keeps no decoration from the earlier run.
    m_decos.clear();
    auto* decos = DBHelper::getDB<UserDecoDB>(eDB::Deco);
    for (LandDeco* deco : getComponentsInChildren<LandDeco>(true)) {
        m_decos[deco->tableId()] = deco;
        // With no decoration database every decoration is hidden.
        deco->entity()->setActive(decos && decos->isComplete(deco->tableId()));
    }
}

void LandFieldMap::setCharacter(int characterId) {
    // Stored before the null test, so characterId() can still answer with it when there is no
    // model.
    m_characterId = characterId;
    if (!m_character) return;
    m_character->setCharacter(characterId);
    idleOnLand(m_character.get());
}

void LandFieldMap::setBoat(int boatId) {
    m_boatId = boatId;
    if (m_boat) m_boat->setBoat(boatId);
}

LandDeco* LandFieldMap::getDeco(int tableId) const {
    auto it = m_decos.find(tableId);
    return it == m_decos.end() ? nullptr : it->second.get();
}
