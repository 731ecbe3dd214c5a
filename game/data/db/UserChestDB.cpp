/*
 * Keeps chests in two views that share the same objects: the saved list in order of finding, and a
 * map by uid for use during play. initializeDone() builds the uid pool and the map from the list,
 * so it must run before chests are acquired or looked up by uid. After that acquireChest() and
 * removeChest() change list, map and pool together. Because the objects are shared, opening a
 * chest through its uid also changes the record that is saved.
 */
#include "game/data/db/UserChestDB.h"

#include <algorithm>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/keys/eCommon.h"

namespace {}  // namespace

const engine::json::Schema<UserChestDB::Chest>& UserChestDB::Chest::schema() {
    static const auto s = engine::json::Schema<Chest>()
                              .field("tableId", &Chest::tableId)
                              .field("itemId", &Chest::itemId)
                              .field("rewardCount", &Chest::rewardCount)
                              .field("isOpened", &Chest::isOpened);
    return s;
}

const engine::json::Schema<UserChestDB>& UserChestDB::schema() {
    static const engine::json::Schema<UserChestDB> s =
        engine::json::Schema<UserChestDB>()
            .base(UserDatabase::schema())
            .property("chestDatas", &UserChestDB::savedChests, &UserChestDB::addSavedChests);
    return s;
}

std::vector<UserChestDB::Chest> UserChestDB::savedChests() const {
    std::vector<Chest> out;
    out.reserve(m_chestDatas.size());
    for (const auto& c : m_chestDatas) out.push_back(*c);
    return out;
}

// With 3 chests held and 5 handed over, only indexes 3 and 4 are added; starting from 0 would
// double the first three.
void UserChestDB::addSavedChests(std::vector<Chest> chests) {
    // The reader hands over the current list with the file's entries after it.
    for (size_t i = m_chestDatas.size(); i < chests.size(); ++i)
        m_chestDatas.push_back(std::make_shared<Chest>(chests[i]));
}

void UserChestDB::constructorArray() {
    if (!GameTableManager::instance()->isLoaded()) return;
    // Opening a chest whose row or reward item is gone would fail its look-ups.
    std::erase_if(m_chestDatas, [](const std::shared_ptr<Chest>& c) {
        if (GameTableManager::instance()->hasRow(eTable::Chest, c->tableId) &&
            GameTableManager::instance()->hasRow(eTable::TotalItem, c->itemId))
            return false;
        TLib::Console::warning("UserChestDB: chest {0} with item {1} is not in the tables, dropped", c->tableId,
                               c->itemId);
        return true;
    });
}

void UserChestDB::readMaxChest() {
    GameTableManager* tables = GameTableManager::instance();
    const int value = tables->isLoaded() ? tables->getCommonIntValue(eCommon::MaxChest) : 0;
    // Every chest held needs one of the pool's uids.
    if (value > PoolSize)
        TLib::Console::warning("UserChestDB: MaxChest {0} is above the {1} chest uids, {1} are used", value, PoolSize);
    // A table value of 25 becomes 20 and a negative one 0. The lower bound matters to
    // initializeDone(), where a negative maximum cast to size_t would turn into a huge number.
    // Without loaded tables the maximum is 0 and acquireChest() refuses every chest.
    m_maxChest = std::clamp(value, 0, PoolSize);
}

void UserChestDB::initializeDone() {
    createUIDPool();
    m_chests.clear();
    readMaxChest();
    // With 8 saved chests and a maximum of 5, the first five get uids 1 to 5 and the pool keeps 6
    // to 20. The other three stay in the saved list, but look-ups by uid cannot reach them until a
    // later load gives them one.
    const size_t n = std::min(m_chestDatas.size(), static_cast<size_t>(m_maxChest));
    for (size_t i = 0; i < n; ++i) {
        const int uid = m_uidPool.front();
        m_uidPool.pop_front();
        m_chests.insert_or_assign(uid, m_chestDatas[i]);
    }
}

// Puts all uids back, including those in use, so the map has to be emptied along with it, as
// initializeDone() does. Otherwise a new chest could take over the uid of one still held.
void UserChestDB::createUIDPool() {
    m_uidPool.clear();
    for (int uid = 1; uid <= PoolSize; ++uid) m_uidPool.push_back(uid);
}

std::optional<int> UserChestDB::acquireChest(int tableId, int itemId, int rewardCount) {
    // Counts the chests that have a uid, not the whole saved list.
    if (static_cast<int>(m_chests.size()) >= m_maxChest || m_uidPool.empty()) return std::nullopt;
    if (!GameTableManager::instance()->hasRow(eTable::Chest, tableId) ||
        !GameTableManager::instance()->hasRow(eTable::TotalItem, itemId)) {
        TLib::Console::warning("UserChestDB: acquireChest of chest {0} with item {1}, which are not in the tables",
                               tableId, itemId);
        return std::nullopt;
    }
    const int uid = m_uidPool.front();
    m_uidPool.pop_front();
    TLib::Console::trace("Create Chest UID" + std::to_string(uid));
    auto chest = std::make_shared<Chest>(Chest{tableId, itemId, rewardCount, false});
    // List and map get the same object, which is what lets setOpened() reach the saved record.
    m_chestDatas.push_back(chest);
    m_chests.insert_or_assign(uid, std::move(chest));
    save();
    return uid;
}

bool UserChestDB::removeChest(int uid) {
    TLib::Console::assertion(uid > 0);
    if (uid <= 0) return false;
    TLib::Console::trace("Remove Chest UID" + std::to_string(uid));
    const std::shared_ptr<Chest>* held = m_chests.find(uid);
    if (!held) return false;
    // Copied before the erase, because held points into the map entry about to go, and the pointer
    // is still needed to find the chest in the list.
    std::shared_ptr<Chest> chest = *held;
    m_chests.erase(uid);
    std::erase(m_chestDatas, chest);
    // Goes to the back of the queue, so a freed uid is reused as late as possible: with 6 to 20
    // waiting, freeing 2 makes the next chest 6, not 2.
    m_uidPool.push_back(uid);
    save();
    return true;
}

// The list and the map own the chest, so the pointer must not be kept past removeChest() or a
// reload.
UserChestDB::Chest* UserChestDB::getChest(int uid) const {
    const std::shared_ptr<Chest>* held = m_chests.find(uid);
    return held ? held->get() : nullptr;
}

void UserChestDB::setOpened(int uid, bool isOpen) {
    Chest* chest = getChest(uid);
    if (!chest) return;
    chest->isOpened = isOpen;
    save();
}

bool UserChestDB::isOpened(int uid) const {
    const Chest* chest = getChest(uid);
    return chest && chest->isOpened;
}

// An unknown uid gives 0, as getTableId() does, so callers need no test of their own before
// asking.
int UserChestDB::getItemId(int uid) const {
    const Chest* chest = getChest(uid);
    return chest ? chest->itemId : 0;
}

int UserChestDB::getTableId(int uid) const {
    const Chest* chest = getChest(uid);
    return chest ? chest->tableId : 0;
}
