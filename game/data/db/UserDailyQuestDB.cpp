/*
 * Holds the current daily quests with their progress and the moment they are next replaced. When
 * that moment has come, renew() first sets the following one and then draws new quests, either
 * during a load or through changeQuestsByResetTime(). A renewal during a load is only flagged by
 * initializeDone(), and loaded() saves it afterwards. Progress arrives by quest type through
 * changeMatching(), which updates the matching quests, then the badges and the save.
 */
#include "game/data/db/UserDailyQuestDB.h"

#include "engine/json/Schema.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/rules/QuestHelper.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/tables/DailyQuestTable.h"
#include "game/ui/base/UIMarkerManager.h"

namespace {

DailyQuestTable* dailyTable() { return GameTableManager::instance()->getTable<DailyQuestTable>(eTable::DailyQuest); }

}  // namespace

const engine::json::Schema<UserDailyQuestDB::DailyQuest>& UserDailyQuestDB::DailyQuest::schema() {
    static const auto s = engine::json::Schema<DailyQuest>()
                              .field("id", &DailyQuest::id)
                              .field("questValue", &DailyQuest::questValue)
                              .field("isCompleted", &DailyQuest::isCompleted);
    return s;
}

const engine::json::Schema<UserDailyQuestDB>& UserDailyQuestDB::schema() {
    static const auto s = engine::json::Schema<UserDailyQuestDB>()
                              .base(UserDatabase::schema())
                              .field("quests", &UserDailyQuestDB::m_quests)
                              .property("resetTime", &UserDailyQuestDB::resetTime, &UserDailyQuestDB::setResetTime);
    return s;
}

void UserDailyQuestDB::constructorArray() {
    // A quest dropped below is not replaced, so fewer than three may remain until the next
    // renewal.
    if (!GameTableManager::instance()->isLoaded()) return;
    for (auto it = m_quests.begin(); it != m_quests.end();) {
        if (GameTableManager::instance()->findRow<DailyQuestRow>(eTable::DailyQuest, it->first)) {
            ++it;
            continue;
        }
        TLib::Console::warning("UserDailyQuestDB: daily quest {0} is not in the tables, dropped", it->first);
        it = m_quests.erase(it);
    }
}

void UserDailyQuestDB::initializeDone() {
    // Leaves the reset time untouched, so a renewal that is due stays due and is made by a later
    // call with the tables loaded.
    if (!GameTableManager::instance()->isLoaded()) return;
    if (!isResetTime()) return;
    renew();
    m_renewedUnsaved = true;
}

void UserDailyQuestDB::loaded() {
    if (!m_renewedUnsaved) return;
    // Cleared before saving, so one renewal leads to one save here.
    m_renewedUnsaved = false;
    save();
}

void UserDailyQuestDB::changeQuestsByResetTime() {
    if (!isResetTime()) return;
    renew();
    save();
}

// The minimum date-time of a new database is already past, so the first quests are drawn at once.
// After several days away there is still a single renewal, since the next moment is counted from
// now and not from the old one.
bool UserDailyQuestDB::isResetTime() const {
    // By instant, so a change of the local offset since the save neither
    // brings the renewal forward nor holds it back.
    return m_resetTime <= engine::Clock::now();
}

void UserDailyQuestDB::renew() {
    changeResetTime();
    const UserAltarDB* altar = DBHelper::getDB<UserAltarDB>(eDB::Altar);
    // The draw depends on the altar's level, with level 1 standing in when there is no altar
    // database.
    changeQuests(altar ? altar->level() : 1, QuestCount);
}

// With a reset minute of 300, which is 05:00, a call at 04:00 gives 05:00 today, while calls at
// 05:00 sharp or at 06:00 give 05:00 tomorrow.
engine::DateTime UserDailyQuestDB::nextResetTime(const engine::DateTime& now, int resetMinute) {
    // The reset minute is wall-clock time on the local calendar: across a
    // daylight-saving change tomorrow's reset has tomorrow's offset.
    const engine::DateTime today = engine::Clock::localTime(now.date().addMinutes(resetMinute));
    // A renewal made at the reset moment itself points at tomorrow: pointing
    // at the moment just passed would renew again at the next load.
    return today > now ? today : engine::Clock::localTime(now.date().addDays(1).addMinutes(resetMinute));
}

void UserDailyQuestDB::changeResetTime() {
    const int minute = GameTableManager::instance()->getCommonIntValue(eCommon::DailyQuestResetMinute);
    m_resetTime = nextResetTime(engine::Clock::now(), minute);
}

void UserDailyQuestDB::changeQuests(int altarLevel, int count) {
    m_quests.clear();
    // The draw gives fewer rows when fewer are open to the level.
    for (const DailyQuestRow* row : dailyTable()->getRandomQuests(altarLevel, count))
        if (row) m_quests.insert_or_assign(row->id, DailyQuest{row->id, 0, false});
}

// Applies change to each quest whose row matches the type and argument, completed ones included.
// The badges and the save follow once after the loop, however many quests matched, even none.
template <class F>
void UserDailyQuestDB::changeMatching(eQuestType type, int questArg, F change) {
    for (auto& [id, quest] : m_quests) {
        const DailyQuestRow* row = GameTableManager::instance()->findRow<DailyQuestRow>(eTable::DailyQuest, id);
        if (row && QuestHelper::isMatch(row->questTypeId, type, questArg)) change(quest);
    }
    UIMarkerManager::apply(eMarkerType::DailyQuest);
    save();
}

// Replaces the progress, where increaseQuestValue() adds to it: from 3, a value of 5 gives 5 here
// and 8 there.
void UserDailyQuestDB::setQuestValue(eQuestType type, int questValue, int questArg) {
    changeMatching(type, questArg, [questValue](DailyQuest& q) { q.questValue = questValue; });
}

void UserDailyQuestDB::increaseQuestValue(eQuestType type, int questValue, int questArg) {
    changeMatching(type, questArg, [questValue](DailyQuest& q) { q.questValue += questValue; });
}

// Progress is not compared with a goal here, so the caller decides when a quest is done. An
// unknown or already completed quest causes no save.
void UserDailyQuestDB::complete(int questId) {
    auto it = m_quests.find(questId);
    if (it == m_quests.end() || it->second.isCompleted) return;
    it->second.isCompleted = true;
    save();
}

bool UserDailyQuestDB::isComplete(int questId) const {
    auto it = m_quests.find(questId);
    return it != m_quests.end() && it->second.isCompleted;
}

bool UserDailyQuestDB::isAllComplete() const {
    for (const auto& [id, quest] : m_quests)
        if (!quest.isCompleted) return false;
    return true;
}

// A result of 0 can mean no progress or a quest that is not among today's.
int UserDailyQuestDB::getQuestValue(int questId) const {
    auto it = m_quests.find(questId);
    return it == m_quests.end() ? 0 : it->second.questValue;
}
