/*
 * Changes to a held count from acquire, use and setCount all end in store, which writes the
 * record, runs the counting texts and saves. acquire and use bring the number into range first,
 * since store writes whatever it gets. The TotalItem table decides which ids may have a record and
 * supplies the maximum and starting counts. The isEnough and isFull families only read, so a
 * purchase is a check followed by a separate use.
 */
#include "game/data/db/UserItemDB.h"

#include <algorithm>
#include <limits>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/ui/base/ItemTextCounterListener.h"
#include "game/ui/base/TextCounterManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

// Kept as a 64-bit value so that sums and differences compared with it are worked out in 64 bits
// too.
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

}  // namespace

const engine::json::Schema<UserItemDB::UserItem>& UserItemDB::UserItem::schema() {
    static const auto s =
        engine::json::Schema<UserItem>().field("itemId", &UserItem::itemId).field("count", &UserItem::count);
    return s;
}

const engine::json::Schema<UserItemDB>& UserItemDB::schema() {
    static const engine::json::Schema<UserItemDB> s =
        engine::json::Schema<UserItemDB>().base(UserDatabase::schema()).field("items", &UserItemDB::m_items);
    return s;
}

bool UserItemDB::isKnownItem(int itemId) { return GameTableManager::instance()->hasRow(eTable::TotalItem, itemId); }

void UserItemDB::constructorArray() {
    GameTableManager* tables = GameTableManager::instance();
    // Without loaded tables no id can be checked, so the saved items are left as they are.
    if (!tables->isLoaded()) return;
    // A save may name items that a later table dropped: keeping them would
    // leave counts whose maxCount and icon can no longer be looked up.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (isKnownItem(it->first)) {
            // The map key wins over the id inside the record, because store later reads
            // item.itemId for the texts and the gold test.
            it->second.itemId = it->first;
            ++it;
            continue;
        }
        TLib::Console::warning("UserItemDB: item {0} is not in the TotalItem table, dropped", it->first);
        it = m_items.erase(it);
    }
    auto* table = tables->getTable<TotalItemTable>(eTable::TotalItem);
    if (!table) return;
    table->forEach<TotalItemRow>([this](int id, TotalItemRow* row) {
        // An item spent down to 0 still has its record, so a default count of 5 is granted once
        // and not again at the next load.
        if (row && row->defaultCount > 0 && !m_items.count(id)) createItem(id, row->defaultCount);
    });
}

void UserItemDB::createItem(int itemId, int count) {
    if (m_items.count(itemId)) return;
    if (!isKnownItem(itemId)) {
        TLib::Console::warning("UserItemDB: item {0} is not in the TotalItem table", itemId);
        return;
    }
    m_items.emplace(itemId, UserItem{itemId, count});
}

void UserItemDB::store(UserItem& item, int newCount, bool setGoldProperty) {
    // Read before the overwrite: the texts count from the old number to the new one, and the gold
    // test below compares the two.
    const int previous = item.count;
    item.count = newCount;
    TextCounterManager::run<ItemTextCounterListener>(previous, newCount, TLib::Args{item.itemId});
    save();
    if (setGoldProperty && item.itemId == GoldItemId && previous != newCount)
        FirebaseAnalytics::setUserPropertyRune(newCount);
}

void UserItemDB::acquire(int itemId, int count) {
    if (!m_items.count(itemId)) {
        // Without a row there is no maximum to keep the count under.
        if (!isKnownItem(itemId)) {
            TLib::Console::warning("UserItemDB: acquire of item {0}, which is not in the TotalItem table", itemId);
            return;
        }
        // createItem does not save; the store at the end does, with the texts counting up from 0.
        createItem(itemId, 0);
    }
    UserItem& item = m_items.at(itemId);
    const int64_t n = item.count;
    const int64_t maxCount = getMaxCount(itemId);
    // 64-bit sum: a count near the 32-bit limit must not wrap before the clamp.
    const int64_t sum = n + static_cast<int64_t>(count);
    int64_t newCount;
    if (sum <= kIntMax) {
        // With 90 held and a maximum of 99, adding 20 gives 110 and stores 99, while adding -100
        // gives -10 and stores 0. The inner max keeps the upper bound from falling below 0, which
        // std::clamp does not allow.
        newCount = std::clamp<int64_t>(sum, 0, std::max<int64_t>(maxCount, 0));
    } else if (n >= maxCount) {
        return;  // already full: nothing changes
    } else {
        newCount = maxCount;
    }
    store(item, static_cast<int>(newCount), true);
}

void UserItemDB::acquire(const std::vector<int>& itemIds, const std::vector<int>& counts) {
    TLib::Console::assertion(itemIds.size() == counts.size());
    // The shorter list sets the number of pairs, so lists of unequal length are not read past
    // their end.
    const size_t n = std::min(itemIds.size(), counts.size());
    // Each pair is stored and saved by itself, so there is no single save for the whole list.
    for (size_t i = 0; i < n; ++i) acquire(itemIds[i], counts[i]);
}

void UserItemDB::use(int itemId, int count) {
    auto it = m_items.find(itemId);
    if (it == m_items.end()) return;
    const int64_t remaining = static_cast<int64_t>(it->second.count) - count;
    // Taking 8 from 5 leaves -3, which is stored as 0. The shortfall is not reported, so a caller
    // that cares must ask isEnough first.
    store(it->second, static_cast<int>(std::clamp<int64_t>(remaining, 0, kIntMax)), true);
}

void UserItemDB::use(const std::vector<int>& itemIds, const std::vector<int>& counts) {
    TLib::Console::assertion(itemIds.size() == counts.size());
    const size_t n = std::min(itemIds.size(), counts.size());
    for (size_t i = 0; i < n; ++i) use(itemIds[i], counts[i]);
}

void UserItemDB::setCount(int itemId, int count) {
    if (!m_items.count(itemId)) {
        if (!isKnownItem(itemId)) {
            TLib::Console::warning("UserItemDB: setCount of item {0}, which is not in the TotalItem table", itemId);
            return;
        }
        createItem(itemId, 0);
    }
    // Passing false keeps counts set this way out of the analytics property, even for gold.
    store(m_items.at(itemId), count, false);
}

int UserItemDB::getCount(int itemId) const {
    auto it = m_items.find(itemId);
    return it == m_items.end() ? 0 : it->second.count;
}

int UserItemDB::getMaxCount(int itemId) const {
    const TotalItemRow* row = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, itemId);
    return row ? row->maxCount : 0;
}

bool UserItemDB::isEnough(int itemId, int count) const { return getCount(itemId) >= count; }

ItemResult UserItemDB::isEnoughResult(int itemId, int count) const {
    const int held = getCount(itemId);
    ItemResult r;
    r.result = held >= count;
    // Holding 30 against a cost of 100 gives a diff of 70. The subtraction is 64-bit because
    // setCount can leave a negative count, which would push the difference past the int range.
    r.diff = r.result ? 0 : static_cast<int>(std::min<int64_t>(static_cast<int64_t>(count) - held, kIntMax));
    return r;
}

ItemResults UserItemDB::isEnoughResults(const std::vector<int>& itemIds, const std::vector<int>& counts) const {
    TLib::Console::assertion(itemIds.size() == counts.size());
    ItemResults out;
    out.result = true;
    const size_t n = std::min(itemIds.size(), counts.size());
    for (size_t i = 0; i < n; ++i) {
        ItemResult r = isEnoughResult(itemIds[i], counts[i]);
        // The loop goes on after a shortage so that every item gets its own diff. An empty list
        // counts as enough.
        if (!r.result) out.result = false;
        out.set(itemIds[i], r);
    }
    return out;
}

bool UserItemDB::isFull(int itemId, int64_t count) const {
    auto it = m_items.find(itemId);
    if (it == m_items.end()) return false;
    const int64_t n = it->second.count;
    const int64_t maxCount = getMaxCount(itemId);
    if (count > kIntMax - n) return true;  // n + count would pass the 32-bit limit
    if (count < 1) return n == maxCount;
    // With 95 held and a maximum of 99, adding 4 still fits and adding 5 does not.
    return n + count > maxCount;
}

ItemResult UserItemDB::isFullResult(int itemId, int count) const {
    ItemResult r;
    r.result = isFull(itemId, count);
    // The diff is the room left up to the maximum, whatever count was asked about: 95 of 99 gives
    // 4.
    r.diff = r.result ? 0 : getMaxCount(itemId) - getCount(itemId);
    return r;
}

ItemResults UserItemDB::isFullResults(const std::vector<int>& itemIds, const std::vector<int>& counts) const {
    TLib::Console::assertion(itemIds.size() == counts.size());
    ItemResults out;
    out.result = true;
    const size_t n = std::min(itemIds.size(), counts.size());
    for (size_t i = 0; i < n; ++i) {
        ItemResult r = isFullResult(itemIds[i], counts[i]);
        // The overall result stays true only while every listed item is full for its count; one
        // with room turns it false.
        if (!r.result) out.result = false;
        out.set(itemIds[i], r);
    }
    return out;
}
