/*
 * Each track has one entry with the id of its current MainQuest row and a count. constructorArray
 * first brings the loaded entries in line with the tables. After that, progress reaches the
 * entries by quest type through changeMatching, while complete moves a single track along its
 * row's nextId. The count is not compared with a goal anywhere here, so whoever calls complete has
 * to decide that the quest is done.
 */
#include "game/data/db/UserMainQuestDB.h"

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/MainQuestTrackTable.h"
#include "game/ui/base/UIMarkerManager.h"

namespace {}  // namespace

const engine::json::Schema<UserMainQuestDB::MainQuest>& UserMainQuestDB::MainQuest::schema() {
    static const auto s = engine::json::Schema<MainQuest>()
                              .field("id", &MainQuest::id)
                              .field("questValue", &MainQuest::questValue)
                              .field("isCompleted", &MainQuest::isCompleted);
    return s;
}

const engine::json::Schema<UserMainQuestDB>& UserMainQuestDB::schema() {
    static const auto s = engine::json::Schema<UserMainQuestDB>()
                              .base(UserDatabase::schema())
                              .field("quests", &UserMainQuestDB::m_quests);
    return s;
}

void UserMainQuestDB::constructorArray() {
    GameTableManager* tables = GameTableManager::instance();
    // Leaves the loaded entries untouched when there are no tables to check them against.
    if (!tables->isLoaded()) return;
    auto* tracks = tables->getTable<MainQuestTrackTable>(eTable::MainQuestTrack);

    // A saved id the tables no longer have would fail every later look-up.
    for (auto it = m_quests.begin(); it != m_quests.end();) {
        if (!tracks->existRow(it->first)) {
            TLib::Console::warning("UserMainQuestDB: track {0} is not in the tables, dropped", it->first);
            it = m_quests.erase(it);
        } else if (!GameTableManager::instance()->findRow<MainQuestRow>(eTable::MainQuest, it->second.id)) {
            TLib::Console::warning(
                "UserMainQuestDB: quest {0} of track {1} is not in the tables, the track starts again", it->second.id,
                it->first);
            // Erasing is enough to restart the track: the pass below finds no entry and opens it
            // at its first quest with a count of 0. The two passes must therefore stay in this
            // order.
            it = m_quests.erase(it);
        } else {
            ++it;
        }
    }

    tracks->forEach([&](int trackId, MainQuestTrackRow* track) {
        // A finished track still has its entry, so it is not opened again at the next load.
        if (m_quests.count(trackId)) return;
        if (!GameTableManager::instance()->findRow<MainQuestRow>(eTable::MainQuest, track->firstQuestId)) {
            TLib::Console::warning("UserMainQuestDB: first quest {0} of track {1} is not in the tables",
                                   track->firstQuestId, trackId);
            return;
        }
        m_quests.emplace(trackId, MainQuest{track->firstQuestId, 0, false});
    });
}

// Hands each matching entry to change by reference. The badges and the save wait until after the
// loop, so an event that matches three tracks still writes once.
template <class F>
void UserMainQuestDB::changeMatching(eQuestType type, int questArg, F change) {
    for (auto& [trackId, quest] : m_quests) {
        const MainQuestRow* row = GameTableManager::instance()->findRow<MainQuestRow>(eTable::MainQuest, quest.id);
        if (row && QuestHelper::isMatch(row->questTypeId, type, questArg)) change(quest);
    }
    UIMarkerManager::apply(eMarkerType::MainQuest);
    save();
}

void UserMainQuestDB::setQuestValue(eQuestType type, int questValue, int questArg) {
    changeMatching(type, questArg, [questValue](MainQuest& q) { q.questValue = questValue; });
}

void UserMainQuestDB::increaseQuestValue(eQuestType type, int questValue, int questArg) {
    // Adds to what is there, so a count of 4 raised by 3 becomes 7; setQuestValue would make it 3.
    changeMatching(type, questArg, [questValue](MainQuest& q) { q.questValue += questValue; });
}

void UserMainQuestDB::complete(int trackId) {
    auto it = m_quests.find(trackId);
    if (it == m_quests.end() || it->second.isCompleted) return;
    MainQuest& quest = it->second;
    const MainQuestRow* row = GameTableManager::instance()->findRow<MainQuestRow>(eTable::MainQuest, quest.id);
    if (!row) return;
    // A nextId below 1 ends the chain. The id and count stay on the last quest, so getQuestId
    // still returns it once the track is completed.
    if (row->nextId < 1) {
        quest.isCompleted = true;
    } else if (const MainQuestRow* next =
                   GameTableManager::instance()->findRow<MainQuestRow>(eTable::MainQuest, row->nextId)) {
        // A count carries on only into a quest that counts the same thing:
        // fish caught are no progress toward fish sold.
        if (!QuestHelper::isSameCount(row->questTypeId, next->questTypeId)) quest.questValue = 0;
        quest.id = row->nextId;
    } else {
        // A chain pointing past the table would leave the track on a quest nothing can read.
        TLib::Console::warning("UserMainQuestDB: next quest {0} of track {1} is not in the tables", row->nextId,
                               trackId);
        // The entry has not been changed at this point, so there is nothing to save and the track
        // stays on its current quest.
        return;
    }
    save();
}

bool UserMainQuestDB::isComplete(int trackId) const {
    auto it = m_quests.find(trackId);
    return it != m_quests.end() && it->second.isCompleted;
}

int UserMainQuestDB::getQuestId(int trackId) const {
    auto it = m_quests.find(trackId);
    // 0 stands for a track without an entry.
    return it == m_quests.end() ? 0 : it->second.id;
}

int UserMainQuestDB::getQuestValue(int trackId) const {
    auto it = m_quests.find(trackId);
    return it == m_quests.end() ? 0 : it->second.questValue;
}
