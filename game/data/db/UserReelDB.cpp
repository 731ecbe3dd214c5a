#include "game/data/db/UserReelDB.h"

#include "framework/core/Console.h"
#include "game/data/DBHelper.h"
#include "game/data/GameTableManager.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/tables/ReelTable.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

ReelTable* gearTable() { return GameTableManager::instance()->getTable<ReelTable>(eTable::Reel); }

void calculateStatus() {
    if (UserStatusDB* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}

}  // namespace

const engine::json::Schema<UserReelDB>& UserReelDB::schema() {
    static const auto s = engine::json::Schema<UserReelDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserReelDB::tableId, &UserReelDB::setTableId);
    return s;
}

const ReelRow* UserReelDB::findRow(int id) {
    ReelTable* table = gearTable();
    return id > 0 && table->existRow(id) ? table->getRow<ReelRow>(id) : nullptr;
}

void UserReelDB::take(const ReelRow& row) {
    m_tableId = row.id;
    m_lengthPercent = row.lengthPercent;
}

void UserReelDB::constructor() {
    m_tableId = 1;
    m_lengthPercent = 0.f;
    if (!GameTableManager::instance()->isLoaded()) return;
    if (const ReelRow* first = findRow(1)) take(*first);
}

void UserReelDB::initializeDone() {
    if (!GameTableManager::instance()->isLoaded()) return;
    const int count = gearTable()->rowCount();
    if (m_tableId > count)
        m_tableId = count;
    else if (m_tableId < 2)
        m_tableId = 1;
    const ReelRow* row = findRow(m_tableId);
    if (!row) TLib::Console::warning("UserReelDB: reel row {0} is not in the tables", m_tableId);
    m_lengthPercent = row ? row->lengthPercent : 0.f;
}

int UserReelDB::level() const {
    const ReelRow* row = findRow(m_tableId);
    return row ? row->level : 0;
}

void UserReelDB::upgrade() {
    if (m_tableId <= 0) return;
    const ReelRow* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const ReelRow* next = findRow(row->nextId);
    if (!next) return;
    take(*next);
    FirebaseAnalytics::setUserPropertyLevel("User_Reel", next->level);
    save();
    calculateStatus();
}

bool UserReelDB::canUpgrade() const {
    if (isMaxLevel()) return false;
    const ReelRow* row = findRow(m_tableId);
    const ReelRow* next = row ? findRow(row->nextId) : nullptr;
    if (!next) return false;
    const UserAltarDB* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    if (!altar || altar->level() < next->userLevel) return false;
    UserItemDB* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    return items && items->isEnoughResults(row->needItemLinkIds, row->needItemCounts).result;
}

bool UserReelDB::isMaxLevel() const { return m_tableId >= gearTable()->rowCount(); }

void UserReelDB::setLevel(int level) {
    const ReelRow* row = gearTable()->findRow([level](const ReelRow* r) { return r && r->level == level; });
    if (!row) return;
    take(*row);
    calculateStatus();
    save();
}
