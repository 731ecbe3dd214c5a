#include "game/data/db/UserHouseDB.h"

#include <string>

#include "framework/core/Console.h"
#include "game/data/GameTableManager.h"
#include "game/data/tables/HouseTable.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

constexpr const char* kEventPrefix = "EventBuildHouse_Id_";
constexpr const char* kBuildTrace = "Build Complete [House]";
constexpr const char* kUpgradeTrace = "Upgrade Complete [House]";

}  // namespace

const engine::json::Schema<UserHouseDB>& UserHouseDB::schema() {
    static const auto s = engine::json::Schema<UserHouseDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserHouseDB::tableId, &UserHouseDB::setTableId);
    return s;
}

const HouseRow* UserHouseDB::findRow(int id) {
    auto* table = GameTableManager::instance()->getTable<HouseTable>(eTable::House);
    return id > 0 && table->existRow(id) ? table->getRow<HouseRow>(id) : nullptr;
}

int UserHouseDB::defaultId() { return GameTableManager::instance()->getCommonIntValue(eCommon::HouseDefaultId); }

void UserHouseDB::constructor() {
    m_tableId = GameTableManager::instance()->isLoaded() ? defaultId() : 0;
}

void UserHouseDB::constructorArray() {
    if (!GameTableManager::instance()->isLoaded() || m_tableId <= 0 || findRow(m_tableId)) return;
    const int fallback = findRow(defaultId()) ? defaultId() : 0;
    TLib::Console::warning("UserHouseDB: house row {0} is not in the tables, back to {1}", m_tableId, fallback);
    m_tableId = fallback;
}

int UserHouseDB::level() const {
    const HouseRow* row = findRow(m_tableId);
    return row ? row->level : 0;
}

void UserHouseDB::upgrade() {
    if (m_tableId <= 0) {
        m_tableId = 1;
        save();
        FirebaseAnalytics::logEvent(kEventPrefix + std::to_string(m_tableId));
        TLib::Console::trace(kBuildTrace);
        return;
    }
    const HouseRow* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const HouseRow* next = findRow(row->nextId);
    if (!next) return;
    m_tableId = next->id;
    save();
    FirebaseAnalytics::logEvent(kEventPrefix + std::to_string(m_tableId));
    TLib::Console::trace(kUpgradeTrace);
}

bool UserHouseDB::isMaxUpgrade() const {
    if (m_tableId <= 0) return false;
    const HouseRow* row = findRow(m_tableId);
    // A next row the table lacks cannot be reached either: an upgrade
    // offered there would take its cost and change nothing.
    return !row || row->nextId <= 0 || !findRow(row->nextId);
}
