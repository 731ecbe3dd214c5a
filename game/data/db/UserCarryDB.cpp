/*
 * Keeps the hold as a list of shared records compared by pointer, so two equal fish stay distinct.
 * Prices are not stored with the records but read from the Fish table at each call. Saving copies
 * the records out by value, and loading wraps each new entry in an object of its own. addFish,
 * removeFish and removeAllFish save as soon as they have changed the list.
 */
#include "game/data/db/UserCarryDB.h"

#include <algorithm>
#include <limits>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/FishTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshCarry.h"

namespace {

int priceOf(int fishId) {
    const FishRow* row = GameTableManager::instance()->findRow<FishRow>(eTable::Fish, fishId);
    return row ? row->price : 0;
}

}  // namespace

const engine::json::Schema<UserCarryDB::CarryItem>& UserCarryDB::CarryItem::schema() {
    static const auto s = engine::json::Schema<CarryItem>().field("fishId", &CarryItem::fishId);
    return s;
}

const engine::json::Schema<UserCarryDB>& UserCarryDB::schema() {
    static const engine::json::Schema<UserCarryDB> s =
        engine::json::Schema<UserCarryDB>()
            .base(UserDatabase::schema())
            .property("carries", &UserCarryDB::savedCarries, &UserCarryDB::addSavedCarries);
    return s;
}

std::vector<UserCarryDB::CarryItem> UserCarryDB::savedCarries() const {
    std::vector<CarryItem> out;
    out.reserve(m_carries.size());
    for (const auto& c : m_carries) out.push_back(*c);
    return out;
}

// With 2 records held and 5 entries handed over, indexes 2 to 4 are appended. The first two keep
// their objects, so pointers to them still match.
void UserCarryDB::addSavedCarries(std::vector<CarryItem> carries) {
    // The reader hands over the current list with the file's entries after
    // it: only the entries past the records already held are new.
    for (size_t i = m_carries.size(); i < carries.size(); ++i)
        m_carries.push_back(std::make_shared<CarryItem>(carries[i]));
}

void UserCarryDB::constructorArray() {
    // A failed look-up means a dropped fish only once the tables are loaded; until then the hold
    // stays as it is.
    if (!GameTableManager::instance()->isLoaded()) return;
    // A fish the tables dropped has no price or sprite left to look up.
    std::erase_if(m_carries, [](const std::shared_ptr<CarryItem>& c) {
        if (GameTableManager::instance()->findRow<FishRow>(eTable::Fish, c->fishId)) return false;
        TLib::Console::warning("UserCarryDB: fish {0} is not in the Fish table, dropped from the hold", c->fishId);
        return true;
    });
}

// Capacity is not tested here, so a caller bound by it must compare count() first. A negative id
// is ignored silently, an unknown one with a warning.
void UserCarryDB::addFish(int tableId) {
    if (tableId < 0) return;
    if (!GameTableManager::instance()->findRow<FishRow>(eTable::Fish, tableId)) {
        TLib::Console::warning("UserCarryDB: addFish of fish {0}, which is not in the Fish table", tableId);
        return;
    }
    m_carries.push_back(std::make_shared<CarryItem>(CarryItem{tableId}));
    GameMsgManager::send<MsgUIRefreshCarry>();
    save();
}

// Sends no refresh message, so a window showing the hold has to be refreshed by the caller.
void UserCarryDB::removeFish(const std::shared_ptr<CarryItem>& item) {
    auto it = std::find(m_carries.begin(), m_carries.end(), item);
    if (it == m_carries.end()) return;
    m_carries.erase(it);
    save();
}

void UserCarryDB::removeAllFish() {
    if (m_carries.empty()) return;
    m_carries.clear();
    save();
}

// Summed in 64 bits and then capped: two fish at 1500000000 each make 3000000000, which is
// returned as 2147483647 instead of overflowing int.
int UserCarryDB::getAllPrice() const {
    int64_t sum = 0;
    for (const auto& c : m_carries) sum += priceOf(c->fishId);
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

int UserCarryDB::getPrice(const std::shared_ptr<CarryItem>& item) const {
    // contain() rejects a null item, so the dereference is reached only for a held record.
    return contain(item) ? priceOf(item->fishId) : 0;
}

bool UserCarryDB::contain(const std::shared_ptr<CarryItem>& item) const {
    return item && std::find(m_carries.begin(), m_carries.end(), item) != m_carries.end();
}
