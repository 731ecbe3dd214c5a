/*
 * Works out how far a quest has progressed and whether it can be completed, for main track, daily
 * and deco quests alike. A category and id are first resolved to a goal kind, a needed amount and
 * a stored counter. The goal kind then decides whether progress is that counter or is read live
 * from another save database, such as the rod's level or the fish catalog. Completing a quest and
 * changing counters are passed on to the database of each category, so no state is held here.
 */
#include "game/data/rules/QuestHelper.h"

#include <vector>

#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserDailyQuestDB.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserMainQuestDB.h"
#include "game/data/db/UserMapDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/data/tables/DecoTable.h"
#include "game/data/tables/MainQuestTable.h"
#include "game/data/tables/QuestTypeTable.h"

namespace {

template <class DB>
DB* db(eDB key) {
    return DBHelper::getDB<DB>(key);
}

// The quest's table row: its QuestType id, its need and its stored value.
struct QuestRef {
    // Stays false when the save database, the track or the table row is missing; the other members
    // then keep their zeros and must not be taken for a real quest.
    bool found = false;
    int questTypeId = 0;
    int needQuestValue = 0;
    int storedValue = 0;
};

// Brings the three categories to one shape. What idByCategory means differs: for MainTrack it is a
// key of the saved tracks, while for Daily and Deco it is the table row id itself.
QuestRef findQuest(eQuestCategory category, int idByCategory) {
    QuestRef ref;
    switch (category) {
        case eQuestCategory::MainTrack: {
            const UserMainQuestDB* quests = db<UserMainQuestDB>(eDB::MainQuest);
            // The track must exist before its current quest id and value are asked for.
            if (!quests || !quests->quests().count(idByCategory)) break;
            // A track moves through quests, so the row is looked up by the quest id the track
            // holds now, not by the track's own key.
            const auto* row = GameTableManager::instance()->findRow<MainQuestRow>(eTable::MainQuest,
                                                                                  quests->getQuestId(idByCategory));
            if (!row) break;
            ref = {true, row->questTypeId, row->needQuestValue, quests->getQuestValue(idByCategory)};
            break;
        }
        case eQuestCategory::Daily: {
            const UserDailyQuestDB* quests = db<UserDailyQuestDB>(eDB::DailyQuest);
            const auto* row = GameTableManager::instance()->findRow<DailyQuestRow>(eTable::DailyQuest, idByCategory);
            if (!quests || !row) break;
            ref = {true, row->questTypeId, row->needQuestValue, quests->getQuestValue(idByCategory)};
            break;
        }
        case eQuestCategory::Deco: {
            const UserDecoDB* decos = db<UserDecoDB>(eDB::Deco);
            const auto* row = GameTableManager::instance()->findRow<DecoRow>(eTable::Deco, idByCategory);
            if (!decos || !row) break;
            ref = {true, row->questTypeId, row->needQuestValue, decos->getQuestValue(idByCategory)};
            break;
        }
    }
    return ref;
}

template <class DB>
int levelOf(eDB key) {
    const DB* d = db<DB>(key);
    return d ? d->level() : 0;
}

// Turns a building goal into 1 or 0. Ids are compared by order, so a higher one also satisfies the
// goal: with questArg 2, tableId 3 gives 1 and tableId 1 gives 0. A needQuestValue above 1 could
// therefore not be reached by such a goal.
template <class DB>
int builtAtLeast(eDB key, int questArg) {
    const DB* d = db<DB>(key);
    return d && d->tableId() >= questArg ? 1 : 0;
}

}  // namespace

const QuestTypeRow* QuestHelper::getQuestTypeRow(int questTypeId) {
    return GameTableManager::instance()->findRow<QuestTypeRow>(eTable::QuestType, questTypeId);
}

bool QuestHelper::isMatch(int questTypeId, eQuestType type, int questArg) {
    const QuestTypeRow* row = getQuestTypeRow(questTypeId);
    return row && row->questType == type && row->questArg == questArg;
}

// Two different QuestType ids count the same thing when both kind and argument agree. An id
// without a row matches nothing, not even itself.
bool QuestHelper::isSameCount(int questTypeIdA, int questTypeIdB) {
    const QuestTypeRow* a = getQuestTypeRow(questTypeIdA);
    const QuestTypeRow* b = getQuestTypeRow(questTypeIdB);
    return a && b && a->questType == b->questType && a->questArg == b->questArg;
}

// Tells whether progress lives in the quest's own counter. The kinds listed as false are the ones
// getCurQuestValue reads from other databases, so a new live kind has to be added in both
// switches; otherwise it would be reported as stored while its counter is ignored.
bool QuestHelper::isStoredValue(eQuestType type) {
    switch (type) {
        case eQuestType::AltarLevel:
        case eQuestType::HouseBuildByType:
        case eQuestType::MarinaBuildByType:
        case eQuestType::FarmBuildByType:
        case eQuestType::DecoCollection:
        case eQuestType::FishCollection:
        case eQuestType::RodLevel:
        case eQuestType::FishingLineLevel:
        case eQuestType::ReelLevel:
        case eQuestType::BoatMakeByType:
        case eQuestType::MapOpenByType: return false;
        default: return true;
    }
}

bool QuestHelper::isComplete(eQuestCategory category, int idByCategory) {
    switch (category) {
        case eQuestCategory::MainTrack: {
            const auto* d = db<UserMainQuestDB>(eDB::MainQuest);
            return d && d->isComplete(idByCategory);
        }
        case eQuestCategory::Daily: {
            const auto* d = db<UserDailyQuestDB>(eDB::DailyQuest);
            return d && d->isComplete(idByCategory);
        }
        case eQuestCategory::Deco: {
            const auto* d = db<UserDecoDB>(eDB::Deco);
            return d && d->isComplete(idByCategory);
        }
    }
    return false;
}

// Gives 0 for a quest that cannot be resolved, the same answer as for one with no progress.
int QuestHelper::getCurQuestValue(eQuestCategory category, int idByCategory) {
    const QuestRef quest = findQuest(category, idByCategory);
    return quest.found ? getCurQuestValue(quest.questTypeId, quest.storedValue) : 0;
}

// Computes progress from the goal kind. For live kinds storedValue is ignored, so the result
// follows the current save state and can already meet the need when the quest begins: a RodLevel
// quest needing 5 with a rod at level 7 yields 7.
int QuestHelper::getCurQuestValue(int questTypeId, int storedValue) {
    const QuestTypeRow* type = getQuestTypeRow(questTypeId);
    if (!type) return 0;  // a quest whose goal kind is missing cannot be evaluated
    const int arg = type->questArg;
    switch (type->questType) {
        case eQuestType::AltarLevel: return levelOf<UserAltarDB>(eDB::Altar);
        case eQuestType::HouseBuildByType: return builtAtLeast<UserHouseDB>(eDB::House, arg);
        case eQuestType::MarinaBuildByType: return builtAtLeast<UserMarinaDB>(eDB::Marina, arg);
        case eQuestType::FarmBuildByType: return builtAtLeast<UserFarmDB>(eDB::Farm, arg);
        // Counts completed decos over the whole save; questArg plays no part here, nor in the fish
        // count or the level kinds.
        case eQuestType::DecoCollection: {
            const auto* d = db<UserDecoDB>(eDB::Deco);
            return d ? d->getCompletedCount() : 0;
        }
        case eQuestType::FishCollection: {
            const auto* d = db<UserCatalogDB>(eDB::Catalog);
            return d ? d->fishCount() : 0;
        }
        case eQuestType::RodLevel: return levelOf<UserRodDB>(eDB::Rod);
        case eQuestType::FishingLineLevel: return levelOf<UserFishingLineDB>(eDB::FishingLine);
        case eQuestType::ReelLevel: return levelOf<UserReelDB>(eDB::Reel);
        // Ownership of the one boat named by questArg, as 1 or 0; MapOpenByType below treats maps
        // the same way.
        case eQuestType::BoatMakeByType: {
            const auto* d = db<UserBoatDB>(eDB::Boat);
            return d && d->isAcquired(arg) ? 1 : 0;
        }
        case eQuestType::MapOpenByType: {
            const auto* d = db<UserMapDB>(eDB::Map);
            return d && d->isAcquired(arg) ? 1 : 0;
        }
        // Every other kind is a running counter, handed back as it was stored and not capped at
        // the need.
        default: return storedValue;
    }
}

int QuestHelper::getNeedQuestValue(eQuestCategory category, int idByCategory) {
    const QuestRef quest = findQuest(category, idByCategory);
    return quest.found ? quest.needQuestValue : 0;
}

// True when the need is met and the quest has not been completed yet.
bool QuestHelper::canComplete(eQuestCategory category, int idByCategory) {
    const QuestRef quest = findQuest(category, idByCategory);
    // An unresolved quest has to be turned away first: its current value and need would both be 0,
    // and 0 >= 0 would pass. The completion check keeps a finished quest from being offered again,
    // since its progress may still meet the need.
    if (!quest.found || isComplete(category, idByCategory)) return false;
    return getCurQuestValue(quest.questTypeId, quest.storedValue) >= quest.needQuestValue;
}

// Whether at least one quest of the category can be completed. The candidates are the entries in
// the save, not the table rows, so an absent database or an empty list gives false.
bool QuestHelper::canComplete(eQuestCategory category) {
    std::vector<int> ids;
    switch (category) {
        case eQuestCategory::MainTrack:
            if (const auto* d = db<UserMainQuestDB>(eDB::MainQuest))
                for (const auto& [id, quest] : d->quests()) ids.push_back(id);
            break;
        case eQuestCategory::Daily:
            if (const auto* d = db<UserDailyQuestDB>(eDB::DailyQuest))
                for (const auto& [id, quest] : d->quests()) ids.push_back(id);
            break;
        case eQuestCategory::Deco:
            if (const auto* d = db<UserDecoDB>(eDB::Deco))
                for (const auto& [id, deco] : d->decos()) ids.push_back(id);
            break;
        default: return false;
    }
    // Stops at the first match. Each call resolves its quest anew, so the cost grows with the
    // number of saved quests.
    for (int id : ids)
        if (canComplete(category, id)) return true;
    return false;
}

// Hands completion to the category's database without testing canComplete here. A missing database
// makes the call do nothing.
void QuestHelper::complete(eQuestCategory category, int idByCategory) {
    switch (category) {
        case eQuestCategory::MainTrack:
            if (auto* d = db<UserMainQuestDB>(eDB::MainQuest)) d->complete(idByCategory);
            break;
        case eQuestCategory::Daily:
            if (auto* d = db<UserDailyQuestDB>(eDB::DailyQuest)) d->complete(idByCategory);
            break;
        case eQuestCategory::Deco:
            if (auto* d = db<UserDecoDB>(eDB::Deco)) d->complete(idByCategory);
            break;
    }
}

// Offers one event to all three databases, because the same action can count towards a main, a
// daily and a deco quest at once. A database that is absent is skipped without holding back the
// others.
void QuestHelper::increaseQuestsValue(eQuestType type, int questValue, int questArg) {
    if (auto* d = db<UserMainQuestDB>(eDB::MainQuest)) d->increaseQuestValue(type, questValue, questArg);
    if (auto* d = db<UserDailyQuestDB>(eDB::DailyQuest)) d->increaseQuestValue(type, questValue, questArg);
    if (auto* d = db<UserDecoDB>(eDB::Deco)) d->increaseQuestValue(type, questValue, questArg);
}

// Same fan-out as increaseQuestsValue, but through setQuestValue. For the live kinds a stored
// value has no effect on getCurQuestValue.
void QuestHelper::setQuestsValue(eQuestType type, int questValue, int questArg) {
    if (auto* d = db<UserMainQuestDB>(eDB::MainQuest)) d->setQuestValue(type, questValue, questArg);
    if (auto* d = db<UserDailyQuestDB>(eDB::DailyQuest)) d->setQuestValue(type, questValue, questArg);
    if (auto* d = db<UserDecoDB>(eDB::Deco)) d->setQuestValue(type, questValue, questArg);
}
