/*
 * Steps one building through the rows of its table: a row names its successor in nextId, and the
 * current row id is the only state held here. upgrade() builds or advances, then saves and logs,
 * while level() and isMaxUpgrade() look the row up again at each call. What differs between the
 * buildings comes from the template arguments and the constants of the derived class D.
 */
#include "game/data/db/UserBuildingDB.h"

#include <string>

#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "services/analytics/FirebaseAnalytics.h"

#define WM_BUILDING template <class D, class Row, class Table, eTable K, eCommon C>
#define WM_BUILDING_DB UserBuildingDB<D, Row, Table, K, C>

WM_BUILDING const Row* WM_BUILDING_DB::findRow(int id) { return GameTableManager::instance()->findRow<Row>(K, id); }

WM_BUILDING int WM_BUILDING_DB::defaultId() { return GameTableManager::instance()->getCommonIntValue(C); }

WM_BUILDING void WM_BUILDING_DB::constructor() {
    m_tableId = GameTableManager::instance()->isLoaded() ? defaultId() : 0;
}

WM_BUILDING void WM_BUILDING_DB::constructorArray() {
    // Without loaded tables a missing row proves nothing, so the id is kept. An id of 0 is kept
    // too, as it means not built.
    if (!GameTableManager::instance()->isLoaded() || m_tableId <= 0 || findRow(m_tableId)) return;
    const int fallback = findRow(defaultId()) ? defaultId() : 0;
    TLib::Console::warning("{0}: {1} row {2} is not in the tables, back to {3}", D::kClassName, D::kPieceName,
                           m_tableId, fallback);
    m_tableId = fallback;
}

WM_BUILDING int WM_BUILDING_DB::level() const {
    const Row* row = findRow(m_tableId);
    return row ? row->level : 0;
}

WM_BUILDING void WM_BUILDING_DB::upgrade() {
    const std::string eventPrefix = std::string("EventBuild") + D::kBuildingName + "_Id_";
    if (m_tableId <= 0) {
        m_tableId = 1;
        save();
        FirebaseAnalytics::logEvent(eventPrefix + std::to_string(m_tableId));
        TLib::Console::trace(std::string("Build Complete [") + D::kBuildingName + "]");
        return;
    }
    // From row 1 with nextId 2 the id becomes 2 and the event name ends in _Id_2. If row 2 is
    // missing, nothing is changed, saved or logged.
    const Row* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const Row* next = findRow(row->nextId);
    if (!next) return;
    m_tableId = next->id;
    save();
    FirebaseAnalytics::logEvent(eventPrefix + std::to_string(m_tableId));
    TLib::Console::trace(std::string("Upgrade Complete [") + D::kBuildingName + "]");
}

WM_BUILDING bool WM_BUILDING_DB::isMaxUpgrade() const {
    if (m_tableId <= 0) return false;
    const Row* row = findRow(m_tableId);
    // A next row the table lacks cannot be reached either: an upgrade
    // offered there would take its cost and change nothing.
    return !row || row->nextId <= 0 || !findRow(row->nextId);
}

// The member bodies are in this source file, so each building needs its instantiation here;
// without it, code using that building would not link.
template class UserBuildingDB<UserHouseDB, HouseRow, HouseTable, eTable::House, eCommon::HouseDefaultId>;
template class UserBuildingDB<UserFarmDB, FarmRow, FarmTable, eTable::Farm, eCommon::FarmDefaultId>;
template class UserBuildingDB<UserMarinaDB, MarinaRow, MarinaTable, eTable::Marina, eCommon::MarinaDefaultId>;
