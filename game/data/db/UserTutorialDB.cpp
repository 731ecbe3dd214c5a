/*
 * Keeps a completion flag per tutorial row and brings the saved flags in line with the tables.
 * constructorArray matches the entries to the table's rows; initializeDone then spreads completion
 * along the nextId chains, for which the entries must already exist. Both leave the entries alone
 * while the tables are not loaded.
 */
#include "game/data/db/UserTutorialDB.h"

#include <set>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TutorialTable.h"

namespace {

TutorialTable* tutorialTable() { return GameTableManager::instance()->getTable<TutorialTable>(eTable::Tutorial); }

}  // namespace

const engine::json::Schema<UserTutorialDB::Tutorial>& UserTutorialDB::Tutorial::schema() {
    static const auto s = engine::json::Schema<Tutorial>().field("isComplete", &Tutorial::isComplete);
    return s;
}

const engine::json::Schema<UserTutorialDB>& UserTutorialDB::schema() {
    static const auto s = engine::json::Schema<UserTutorialDB>()
                              .base(UserDatabase::schema())
                              .field("tutorials", &UserTutorialDB::m_tutorials)
                              .getter("isAllCompleted", &UserTutorialDB::isAllCompleted, NotSaved);
    return s;
}

void UserTutorialDB::constructorArray() {
    if (!GameTableManager::instance()->isLoaded()) return;
    TutorialTable* table = tutorialTable();
    for (auto it = m_tutorials.begin(); it != m_tutorials.end();) {
        if (it->first > 0 && table->existRow(it->first)) {
            ++it;
            continue;
        }
        TLib::Console::warning("UserTutorialDB: tutorial {0} is not in the tables, dropped", it->first);
        // erase returns the iterator after the removed entry, so the loop goes on without touching
        // the erased one.
        it = m_tutorials.erase(it);
    }
    table->forEach([&](int id, TutorialRow*) {
        if (!m_tutorials.count(id)) m_tutorials.emplace(id, Tutorial{});
    });
}

void UserTutorialDB::initializeDone() {
    if (GameTableManager::instance()->isLoaded()) {
        TutorialTable* table = tutorialTable();
        // Gathered apart and applied after the walks. With rows 1 to 2 to 3 and only 1 saved as
        // complete, it ends as {1, 2, 3}.
        std::set<int> completed;
        for (const auto& [startId, tutorial] : m_tutorials) {
            if (!tutorial.isComplete || completed.count(startId)) continue;
            std::set<int> walk;  // this chain, to tell a cycle from a chain already walked
            int id = startId;
            while (id >= 1) {
                // Tested before completed: the ids of a cycle are in both sets, and the other
                // order would end the walk without the warning.
                if (!walk.insert(id).second) {
                    TLib::Console::warning("UserTutorialDB: tutorial chain from {0} comes back to {1}", startId, id);
                    break;
                }
                if (!completed.insert(id).second) break;  // the rest of this chain is walked already
                if (!table->existRow(id)) {
                    TLib::Console::warning("UserTutorialDB: tutorial chain from {0} names no row {1}", startId, id);
                    break;
                }
                id = table->getRow<TutorialRow>(id)->nextId;
            }
        }
        for (int id : completed) {
            auto it = m_tutorials.find(id);
            // An id without a row is in completed too, because it is inserted before the row test,
            // so it may have no entry here.
            if (it != m_tutorials.end()) it->second.isComplete = true;
        }
    }
    checkAllCompleted();
}

bool UserTutorialDB::checkAllCompleted() {
    // With no entries at all the result is true.
    m_isAllCompleted = true;
    for (const auto& [id, tutorial] : m_tutorials)
        if (!tutorial.isComplete) m_isAllCompleted = false;
    return m_isAllCompleted;
}

// Marks this one step; the later steps of its chain follow when initializeDone runs. An unknown id
// changes and saves nothing.
void UserTutorialDB::complete(int tutorialId) {
    auto it = m_tutorials.find(tutorialId);
    if (it == m_tutorials.end()) return;
    it->second.isComplete = true;
    checkAllCompleted();
    save();
}

void UserTutorialDB::completeAll() {
    for (auto& [id, tutorial] : m_tutorials) tutorial.isComplete = true;
    save();
}

bool UserTutorialDB::isCompleted(int tutorialId) const {
    auto it = m_tutorials.find(tutorialId);
    return it != m_tutorials.end() && it->second.isComplete;
}
