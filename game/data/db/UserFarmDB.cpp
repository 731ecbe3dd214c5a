#include "game/data/db/UserFarmDB.h"

#include <string>

#include "framework/core/Console.h"
#include "game/data/GameTableManager.h"
#include "game/data/tables/FarmTable.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

constexpr const char* kEventPrefix = "EventBuildFarm_Id_";
constexpr const char* kBuildTrace = "Build Complete [Farm]";
constexpr const char* kUpgradeTrace = "Upgrade Complete [Farm]";

}  // namespace

const engine::json::Schema<UserFarmDB>& UserFarmDB::schema() {
    static const auto s = engine::json::Schema<UserFarmDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserFarmDB::tableId, &UserFarmDB::setTableId);
    return s;
}

const FarmRow* UserFarmDB::findRow(int id) {
    auto* table = GameTableManager::instance()->getTable<FarmTable>(eTable::Farm);
    return id > 0 && table->existRow(id) ? table->getRow<FarmRow>(id) : nullptr;
}

int UserFarmDB::defaultId() { return GameTableManager::instance()->getCommonIntValue(eCommon::FarmDefaultId); }

void UserFarmDB::constructor() {
    m_tableId = GameTableManager::instance()->isLoaded() ? defaultId() : 0;
}

void UserFarmDB::constructorArray() {
    if (!GameTableManager::instance()->isLoaded() || m_tableId <= 0 || findRow(m_tableId)) return;
    const int fallback = findRow(defaultId()) ? defaultId() : 0;
    TLib::Console::warning("UserFarmDB: farm row {0} is not in the tables, back to {1}", m_tableId, fallback);
    m_tableId = fallback;
}

int UserFarmDB::level() const {
    const FarmRow* row = findRow(m_tableId);
    return row ? row->level : 0;
}

void UserFarmDB::upgrade() {
    if (m_tableId <= 0) {
        m_tableId = 1;
        save();
        FirebaseAnalytics::logEvent(kEventPrefix + std::to_string(m_tableId));
        TLib::Console::trace(kBuildTrace);
        return;
    }
    const FarmRow* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const FarmRow* next = findRow(row->nextId);
    if (!next) return;
    m_tableId = next->id;
    save();
    FirebaseAnalytics::logEvent(kEventPrefix + std::to_string(m_tableId));
    TLib::Console::trace(kUpgradeTrace);
}

bool UserFarmDB::isMaxUpgrade() const {
    if (m_tableId <= 0) return false;
    const FarmRow* row = findRow(m_tableId);
    // A next row the table lacks cannot be reached either: an upgrade
    // offered there would take its cost and change nothing.
    return !row || row->nextId <= 0 || !findRow(row->nextId);
}
