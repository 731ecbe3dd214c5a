/*
 * Holds the set of owned characters as map keys, and separately the id of the one worn. acquire()
 * and equip() each change that state first, then send the refresh messages, recalculate the
 * player's status and save. A load is repaired against the Character table, so that ids whose rows
 * are gone do not linger.
 */
#include "game/data/db/UserCharacterDB.h"

#include <memory>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/tables/CharacterTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgChangeCharacter.h"
#include "game/flow/msg/MsgUIRefreshCostume.h"

namespace {

void calculateStatus() {
    // Does nothing when there is no status database to recalculate.
    if (UserStatusDB* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}

}  // namespace

const engine::json::Schema<UserCharacterDB::Character>& UserCharacterDB::Character::schema() {
    // A character has no fields to save: its key in the map carries the ownership.
    static const auto s = engine::json::Schema<Character>();
    return s;
}

const engine::json::Schema<UserCharacterDB>& UserCharacterDB::schema() {
    static const auto s = engine::json::Schema<UserCharacterDB>()
                              .base(UserDatabase::schema())
                              .property("equipId", &UserCharacterDB::equipId, &UserCharacterDB::setEquipId)
                              .field("characters", &UserCharacterDB::m_characters);
    return s;
}

void UserCharacterDB::constructor() { m_equipId = 1; }

void UserCharacterDB::constructorArray() {
    if (!GameTableManager::instance()->isLoaded()) return;
    for (auto it = m_characters.begin(); it != m_characters.end();) {
        if (GameTableManager::instance()->hasRow(eTable::Character, it->first)) {
            ++it;
            continue;
        }
        TLib::Console::warning("UserCharacterDB: character {0} is not in the tables, dropped", it->first);
        // erase() returns the iterator after the removed entry; advancing the old one would be
        // invalid.
        it = m_characters.erase(it);
    }
    if (m_characters.empty()) m_characters.emplace(1, Character{});
    // Only the row is tested, not ownership, so a worn character that exists in the table but is
    // not owned stays worn.
    if (!GameTableManager::instance()->hasRow(eTable::Character, m_equipId)) {
        TLib::Console::warning("UserCharacterDB: equipped character {0} is not in the tables, back to 1", m_equipId);
        m_equipId = 1;
    }
}

// Does not put the character on; that takes a separate equip(). A repeated call ends before any
// message or save.
void UserCharacterDB::acquire(int characterId) {
    if (isAcquired(characterId)) return;
    m_characters.emplace(characterId, Character{});
    GameMsgManager::send<MsgUIRefreshCostume>();
    calculateStatus();
    save();
}

bool UserCharacterDB::isAcquired(int characterId) const { return m_characters.count(characterId) != 0; }

void UserCharacterDB::equip(int characterId) {
    if (characterId <= 0) return;
    // Set before the messages go out, so that a receiver reading equipId() gets the new character.
    // Equipping the one already worn still runs every step.
    m_equipId = characterId;
    GameMsgManager::send<MsgUIRefreshCostume>();
    GameMsgManager::send<MsgChangeCharacter>();
    calculateStatus();
    save();
}
