/*
 * Keeps a list of distinct fish ids and two counts derived from it and the Fish table. Only the
 * ids are saved; the counts are rebuilt by updateFishCount() after a load and after each new
 * entry. addFish() therefore has to change the list first and recount before it evaluates the
 * badges.
 */
#include "game/data/db/UserCatalogDB.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/keys/eMarkerType.h"
#include "game/data/tables/FishTable.h"
#include "game/ui/base/UIMarkerManager.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace {}  // namespace

const engine::json::Schema<UserCatalogDB>& UserCatalogDB::schema() {
    static const engine::json::Schema<UserCatalogDB> s =
        engine::json::Schema<UserCatalogDB>().base(UserDatabase::schema()).field("fishIds", &UserCatalogDB::m_fishIds);
    return s;
}

void UserCatalogDB::constructorArray() {
    std::set<int> seen;
    const bool tablesLoaded = GameTableManager::instance()->isLoaded();
    std::erase_if(m_fishIds, [&](int id) {
        // The repeat test comes first so that it works even without loaded tables. The first
        // occurrence stays, so 5, 7, 5 becomes 5, 7 and the order of first catch is kept.
        if (!seen.insert(id).second) return true;  // each fish is listed once
        if (!tablesLoaded || GameTableManager::instance()->findRow<FishRow>(eTable::Fish, id)) return false;
        TLib::Console::warning("UserCatalogDB: fish {0} is not in the Fish table, dropped from the catalogue", id);
        return true;
    });
}

void UserCatalogDB::initializeDone() { updateFishCount(); }

void UserCatalogDB::addFish(int fishId) {
    if (containFish(fishId)) return;
    if (!GameTableManager::instance()->findRow<FishRow>(eTable::Fish, fishId)) {
        TLib::Console::warning("UserCatalogDB: addFish of fish {0}, which is not in the Fish table", fishId);
        return;
    }
    m_fishIds.push_back(fishId);
    updateFishCount();
    FirebaseAnalytics::logEvent("EventCatalogFish_Id_" + std::to_string(fishId));
    UIMarkerManager::apply(eMarkerType::QuestAll);
    save();
}

bool UserCatalogDB::containFish(int fishId) const {
    return std::find(m_fishIds.begin(), m_fishIds.end(), fishId) != m_fishIds.end();
}

// Both counts use the same filter, active and of type Fish, so they can be compared. A listed id
// that fails it stays in the list uncounted: three ids with one inactive give a count of 2. Until
// the tables are loaded the former counts remain.
void UserCatalogDB::updateFishCount() {
    GameTableManager* tables = GameTableManager::instance();
    if (!tables->isLoaded()) return;
    int count = 0;
    for (int id : m_fishIds) {
        const FishRow* row = GameTableManager::instance()->findRow<FishRow>(eTable::Fish, id);
        if (row && row->active && row->fishType == eFishType::Fish) ++count;
    }
    m_fishCount = count;
    auto* table = tables->getTable<FishTable>(eTable::Fish);
    m_maxFishCount = table ? table->activeRowFishCount() : 0;
}
