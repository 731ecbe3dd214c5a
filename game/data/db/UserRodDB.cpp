#include "game/data/db/UserRodDB.h"

#include "framework/core/Console.h"
#include "game/data/DBHelper.h"
#include "game/data/GameTableManager.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/tables/RodTable.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

RodTable* gearTable() { return GameTableManager::instance()->getTable<RodTable>(eTable::Rod); }

void calculateStatus() {
    if (UserStatusDB* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}

}  // namespace

const engine::json::Schema<UserRodDB>& UserRodDB::schema() {
    static const auto s = engine::json::Schema<UserRodDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserRodDB::tableId, &UserRodDB::setTableId);
    return s;
}

const RodRow* UserRodDB::findRow(int id) {
    RodTable* table = gearTable();
    return id > 0 && table->existRow(id) ? table->getRow<RodRow>(id) : nullptr;
}

void UserRodDB::take(const RodRow& row) {
    m_tableId = row.id;
    m_power = row.power;
}

void UserRodDB::constructor() {
    m_tableId = 1;
    m_power = 0.f;
    if (!GameTableManager::instance()->isLoaded()) return;
    if (const RodRow* first = findRow(1)) take(*first);
}

void UserRodDB::initializeDone() {
    if (!GameTableManager::instance()->isLoaded()) return;
    const int count = gearTable()->rowCount();
    if (m_tableId > count)
        m_tableId = count;
    else if (m_tableId < 2)
        m_tableId = 1;
    const RodRow* row = findRow(m_tableId);
    if (!row) TLib::Console::warning("UserRodDB: rod row {0} is not in the tables", m_tableId);
    m_power = row ? row->power : 0.f;
}

int UserRodDB::level() const {
    const RodRow* row = findRow(m_tableId);
    return row ? row->level : 0;
}

void UserRodDB::upgrade() {
    if (m_tableId <= 0) return;
    const RodRow* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const RodRow* next = findRow(row->nextId);
    if (!next) return;
    take(*next);
    FirebaseAnalytics::setUserPropertyLevel("User_Rod", next->level);
    save();
    calculateStatus();
}

bool UserRodDB::canUpgrade() const {
    if (isMaxLevel()) return false;
    const RodRow* row = findRow(m_tableId);
    const RodRow* next = row ? findRow(row->nextId) : nullptr;
    if (!next) return false;
    const UserAltarDB* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    if (!altar || altar->level() < next->userLevel) return false;
    UserItemDB* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    return items && items->isEnoughResults(row->needItemLinkIds, row->needItemCounts).result;
}

bool UserRodDB::isMaxLevel() const { return m_tableId >= gearTable()->rowCount(); }

void UserRodDB::setLevel(int level) {
    const RodRow* row = gearTable()->findRow([level](const RodRow* r) { return r && r->level == level; });
    if (!row) return;
    take(*row);
    calculateStatus();
    save();
}
