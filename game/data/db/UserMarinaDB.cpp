#include "game/data/db/UserMarinaDB.h"

#include <string>

#include "framework/core/Console.h"
#include "game/data/GameTableManager.h"
#include "game/data/tables/MarinaTable.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {

constexpr const char* kEventPrefix = "EventBuildMarina_Id_";
constexpr const char* kBuildTrace = "Build Complete [Marina]";
constexpr const char* kUpgradeTrace = "Upgrade Complete [Marina]";

}  // namespace

const engine::json::Schema<UserMarinaDB>& UserMarinaDB::schema() {
    static const auto s = engine::json::Schema<UserMarinaDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserMarinaDB::tableId, &UserMarinaDB::setTableId);
    return s;
}

const MarinaRow* UserMarinaDB::findRow(int id) {
    auto* table = GameTableManager::instance()->getTable<MarinaTable>(eTable::Marina);
    return id > 0 && table->existRow(id) ? table->getRow<MarinaRow>(id) : nullptr;
}

int UserMarinaDB::defaultId() { return GameTableManager::instance()->getCommonIntValue(eCommon::MarinaDefaultId); }

void UserMarinaDB::constructor() {
    m_tableId = GameTableManager::instance()->isLoaded() ? defaultId() : 0;
}

void UserMarinaDB::constructorArray() {
    if (!GameTableManager::instance()->isLoaded() || m_tableId <= 0 || findRow(m_tableId)) return;
    const int fallback = findRow(defaultId()) ? defaultId() : 0;
    TLib::Console::warning("UserMarinaDB: marina row {0} is not in the tables, back to {1}", m_tableId, fallback);
    m_tableId = fallback;
}

int UserMarinaDB::level() const {
    const MarinaRow* row = findRow(m_tableId);
    return row ? row->level : 0;
}

void UserMarinaDB::upgrade() {
    if (m_tableId <= 0) {
        m_tableId = 1;
        save();
        FirebaseAnalytics::logEvent(kEventPrefix + std::to_string(m_tableId));
        TLib::Console::trace(kBuildTrace);
        return;
    }
    const MarinaRow* row = findRow(m_tableId);
    if (!row || row->nextId <= 0) return;
    const MarinaRow* next = findRow(row->nextId);
    if (!next) return;
    m_tableId = next->id;
    save();
    FirebaseAnalytics::logEvent(kEventPrefix + std::to_string(m_tableId));
    TLib::Console::trace(kUpgradeTrace);
}

bool UserMarinaDB::isMaxUpgrade() const {
    if (m_tableId <= 0) return false;
    const MarinaRow* row = findRow(m_tableId);
    // A next row the table lacks cannot be reached either: an upgrade
    // offered there would take its cost and change nothing.
    return !row || row->nextId <= 0 || !findRow(row->nextId);
}
