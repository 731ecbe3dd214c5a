#include "game/data/db/UserFishingLineDB.h"

#include "framework/core/Console.h"
#include "game/data/DBHelper.h"
#include "game/data/GameTableManager.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/tables/FishingLineTable.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

FishingLineTable* gearTable() { return GameTableManager::instance()->getTable<FishingLineTable>(eTable::FishingLine); }

void calculateStatus() {
    if (UserStatusDB* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}

}  // namespace

const engine::json::Schema<UserFishingLineDB>& UserFishingLineDB::schema() {
    static const auto s = engine::json::Schema<UserFishingLineDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserFishingLineDB::tableId, &UserFishingLineDB::setTableId);
    return s;
}

const FishingLineRow* UserFishingLineDB::findRow(int id) {
    FishingLineTable* table = gearTable();
    return id > 0 && table->existRow(id) ? table->getRow<FishingLineRow>(id) : nullptr;
}

void UserFishingLineDB::take(const FishingLineRow& row) {
    m_tableId = row.id;
    m_length = row.length;
}

void UserFishingLineDB::constructor() {
    m_tableId = 1;
    m_length = 0.f;
    if (!GameTableManager::instance()->isLoaded()) return;
    if (const FishingLineRow* first = findRow(1)) take(*first);
}

void UserFishingLineDB::initializeDone() {
    if (!GameTableManager::instance()->isLoaded()) return;
    const int count = gearTable()->rowCount();
    if (m_tableId > count)
        m_tableId = count;
    else if (m_tableId < 2)
        m_tableId = 1;
    const FishingLineRow* row = findRow(m_tableId);
    if (!row) TLib::Console::warning("UserFishingLineDB: line row {0} is not in the tables", m_tableId);
    m_length = row ? row->length : 0.f;
}

int UserFishingLineDB::level() const {
    const FishingLineRow* row = findRow(m_tableId);
    return row ? row->level : 0;
}

void UserFishingLineDB::upgrade() {
    if (m_tableId <= 0) return;
    const FishingLineRow* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const FishingLineRow* next = findRow(row->nextId);
    if (!next) return;
    take(*next);
    FirebaseAnalytics::setUserPropertyLevel("User_FishLine", next->level);
    save();
    calculateStatus();
}

bool UserFishingLineDB::canUpgrade() const {
    if (isMaxLevel()) return false;
    const FishingLineRow* row = findRow(m_tableId);
    const FishingLineRow* next = row ? findRow(row->nextId) : nullptr;
    if (!next) return false;
    const UserAltarDB* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    if (!altar || altar->level() < next->userLevel) return false;
    UserItemDB* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    return items && items->isEnoughResults(row->needItemLinkIds, row->needItemCounts).result;
}

bool UserFishingLineDB::isMaxLevel() const { return m_tableId >= gearTable()->rowCount(); }

void UserFishingLineDB::setLevel(int level) {
    const FishingLineRow* row = gearTable()->findRow([level](const FishingLineRow* r) { return r && r->level == level; });
    if (!row) return;
    take(*row);
    calculateStatus();
    save();
}
