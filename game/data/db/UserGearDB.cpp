/*
 * Carries the rod, reel and line from a default row at construction, through a clamped row after
 * loading, to moves by upgrade or setLevel. Row changes go through take, which keeps the row id
 * and the derived class's value in step; the two moves then save and recalculate the fishing
 * status. upgrade checks neither cost nor altar level, so callers ask canUpgrade first.
 */
#include "game/data/db/UserGearDB.h"

#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/db/UserStatusDB.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {
void calculateStatus() {
    if (UserStatusDB* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}
}  // namespace

template <class D, class Row, class Table, eTable K>
Table* UserGearDB<D, Row, Table, K>::gearTable() {
    return GameTableManager::instance()->getTable<Table>(K);
}

template <class D, class Row, class Table, eTable K>
const Row* UserGearDB<D, Row, Table, K>::findRow(int id) {
    return GameTableManager::instance()->findRow<Row>(K, id);
}

template <class D, class Row, class Table, eTable K>
void UserGearDB<D, Row, Table, K>::constructor() {
    // take(nullptr) resets only the derived value and leaves the id alone, so the id is set here;
    // until the tables are loaded the piece stays at row 1 with its value reset.
    m_tableId = 1;
    take(nullptr);
    if (!GameTableManager::instance()->isLoaded()) return;
    if (const Row* first = findRow(1)) take(first);
}

template <class D, class Row, class Table, eTable K>
void UserGearDB<D, Row, Table, K>::initializeDone() {
    if (!GameTableManager::instance()->isLoaded()) return;
    const int count = gearTable()->rowCount();
    // With 30 rows, a saved 45 becomes 30 and a saved 0 becomes 1.
    if (m_tableId > count) m_tableId = count;
    else if (m_tableId < 2) m_tableId = 1;
    const Row* row = findRow(m_tableId);
    if (!row) TLib::Console::warning("{0}: {1} row {2} is not in the tables", D::kClassName, D::kPieceName, m_tableId);
    take(row);
}

template <class D, class Row, class Table, eTable K>
int UserGearDB<D, Row, Table, K>::level() const {
    const Row* row = findRow(m_tableId);
    return row ? row->level : 0;
}

template <class D, class Row, class Table, eTable K>
void UserGearDB<D, Row, Table, K>::upgrade() {
    if (m_tableId <= 0) return;
    const Row* row = findRow(m_tableId);
    // A nextId of 0 or less ends the chain: nothing changes and nothing is saved.
    if (!row || row->nextId <= 0) return;
    const Row* next = findRow(row->nextId);
    if (!next) return;
    take(next);
    FirebaseAnalytics::setUserPropertyLevel(D::kUserProperty, next->level);
    save();
    calculateStatus();
}

template <class D, class Row, class Table, eTable K>
bool UserGearDB<D, Row, Table, K>::canUpgrade() const {
    if (isMaxLevel()) return false;
    const Row* row = findRow(m_tableId);
    const Row* next = row ? findRow(row->nextId) : nullptr;
    if (!next) return false;
    const UserAltarDB* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    if (!altar || altar->level() < next->userLevel) return false;
    UserItemDB* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    return items && items->isEnoughResults(row->needItemLinkIds, row->needItemCounts).result;
}

template <class D, class Row, class Table, eTable K>
bool UserGearDB<D, Row, Table, K>::isMaxLevel() const {
    // Row ids run from 1 to N, so the row count is also the last id.
    return m_tableId >= gearTable()->rowCount();
}

template <class D, class Row, class Table, eTable K>
void UserGearDB<D, Row, Table, K>::setLevel(int level) {
    // Searches by level, not id; a level that no row has changes nothing.
    const Row* row = gearTable()->findRow([level](const Row* r) { return r && r->level == level; });
    if (!row) return;
    take(row);
    calculateStatus();
    save();
}

// The member bodies live in this source file, so each gear class needs its instantiation here for
// other sources to link.
template class UserGearDB<UserRodDB, RodRow, RodTable, eTable::Rod>;
template class UserGearDB<UserReelDB, ReelRow, ReelTable, eTable::Reel>;
template class UserGearDB<UserFishingLineDB, FishingLineRow, FishingLineTable, eTable::FishingLine>;
