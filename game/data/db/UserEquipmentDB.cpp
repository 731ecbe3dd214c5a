/*
 * Holds the equipped item id for each slot, with 0 for an empty one, and passes changes on to the
 * status, the UI and the hook effect. equip and unequip change the map first and then recalculate
 * and send messages, so whatever reads the map from there finds the new state. useEquipped spends
 * stock in the item database and goes through unequip when too little is left. constructorArray
 * has to run first: equip ignores a slot that has no entry.
 */
#include "game/data/db/UserEquipmentDB.h"

#include <memory>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/tables/EquipmentItemTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgUIRefreshEquipmentItem.h"
#include "game/flow/msg/MsgUIRefreshEquipmentItems.h"

namespace {

constexpr int kFirstSlot = static_cast<int>(eEquipmentType::GuardBait);
constexpr int kLastSlot = static_cast<int>(eEquipmentType::Sinker);

void calculateStatus() {
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}

}  // namespace

const engine::json::Schema<UserEquipmentDB>& UserEquipmentDB::schema() {
    static const engine::json::Schema<UserEquipmentDB> s = engine::json::Schema<UserEquipmentDB>()
                                                               .base(UserDatabase::schema())
                                                               .field("equips", &UserEquipmentDB::m_equips);
    return s;
}

// A plain range test, which relies on the slot numbers running without gaps from kFirstSlot to
// kLastSlot.
bool UserEquipmentDB::isSlot(int type) { return type >= kFirstSlot && type <= kLastSlot; }

void UserEquipmentDB::constructorArray() {
    for (auto it = m_equips.begin(); it != m_equips.end();) {
        if (!isSlot(it->first)) {
            TLib::Console::warning("UserEquipmentDB: slot {0} does not exist, dropped", it->first);
            it = m_equips.erase(it);
        } else {
            ++it;
        }
    }
    // try_emplace leaves a filled slot alone. This needs no tables, so it comes before the loaded
    // check and the slots exist either way.
    for (int type = kFirstSlot; type <= kLastSlot; ++type) m_equips.try_emplace(type, 0);

    // An equipped id that the tables dropped would fail every ability look-up.
    if (!GameTableManager::instance()->isLoaded()) return;
    for (auto& [type, id] : m_equips) {
        if (id != 0 && !GameTableManager::instance()->findRow<EquipmentItemRow>(eTable::EquipmentItem, id)) {
            TLib::Console::warning(
                "UserEquipmentDB: item {0} of slot {1} is not in the EquipmentItem table, unequipped", id, type);
            id = 0;
        }
    }
}

int UserEquipmentDB::getIdByType(eEquipmentType type) const {
    auto it = m_equips.find(static_cast<int>(type));
    return it == m_equips.end() ? 0 : it->second;
}

bool UserEquipmentDB::isEquipped(eEquipmentType type) const { return getIdByType(type) > 0; }

// Expects a real item id: empty slots hold 0 and would match an argument of 0.
bool UserEquipmentDB::isEquipped(int tableId) const {
    for (const auto& [type, id] : m_equips)
        if (id == tableId) return true;
    return false;
}

std::optional<float> UserEquipmentDB::tryGetEquipAbilityValue(eEquipmentType type) const {
    const int id = getIdByType(type);
    if (id <= 0) return std::nullopt;
    const EquipmentItemRow* row = GameTableManager::instance()->findRow<EquipmentItemRow>(eTable::EquipmentItem, id);
    // An id without a row also gives none, so callers cannot tell it from an empty slot.
    if (!row) return std::nullopt;
    return row->abilityValue;
}

void UserEquipmentDB::equip(eEquipmentType type, int tableId) {
    auto slot = m_equips.find(static_cast<int>(type));
    if (slot == m_equips.end()) return;
    // Checked before the old item is taken off, so a refused id leaves the slot as it was.
    if (!GameTableManager::instance()->findRow<EquipmentItemRow>(eTable::EquipmentItem, tableId)) {
        TLib::Console::warning("UserEquipmentDB: equip of item {0}, which is not in the EquipmentItem table", tableId);
        return;
    }
    // unequip recalculates, sends its messages and saves by itself, so a swap switches the effect
    // off for the old item and then on for the new one.
    if (slot->second != 0) unequip(type);
    m_equips[static_cast<int>(type)] = tableId;
    calculateStatus();
    GameMsgManager::send<MsgUIRefreshEquipmentItems>();
    GameMsgManager::send<MsgSetActiveHookEffect>(type, true);
    save();
}

void UserEquipmentDB::unequip(eEquipmentType type) {
    auto slot = m_equips.find(static_cast<int>(type));
    if (slot == m_equips.end() || slot->second == 0) return;
    // Remembered because the slot is cleared before the refresh message, which needs the old id.
    const int removed = slot->second;
    slot->second = 0;
    calculateStatus();
    GameMsgManager::send<MsgUIRefreshEquipmentItem>(removed);
    GameMsgManager::send<MsgSetActiveHookEffect>(type, false);
    save();
}

void UserEquipmentDB::useEquipped(eEquipmentType type, int count) {
    const int id = getIdByType(type);
    if (id == 0) return;
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (!items) return;
    items->use(id, count);
    // With 5 in stock and a count of 2, the stock goes to 3 and then 1; as 1 < 2 the slot is
    // emptied, and the last item stays in the item database.
    if (items->getCount(id) < count) unequip(type);
}
