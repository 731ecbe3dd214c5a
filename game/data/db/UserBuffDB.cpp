/*
 * Keeps timed and fixed buffs in two lists and caches their sum per bonus type. A buff is
 * identified by its category and source id, and its BuffType row is looked up through that source
 * each time. Adding, removing or expiring a timed buff changes the list and then recalculates the
 * whole cache, which the one-argument getBuffValue reads. Timed buffs also own a scheduler work
 * under the same category and source id, so list and scheduler have to be changed together.
 * Loading prunes and restarts the timed buffs, rebuilds the fixed ones and sums both at the end.
 */
#include "game/data/db/UserBuffDB.h"

#include <algorithm>

#include "engine/json/Schema.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserDecoDB.h"
#include "game/data/tables/BuffTypeTable.h"
#include "game/data/tables/DecoTable.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/data/schedule/SavedTime.h"

namespace {

// The BuffType row a source links to; 0 when the source is not in the tables.
int buffTypeLinkOf(eBuffCategory category, int idByCategory) {
    switch (category) {
        case eBuffCategory::Food:
            if (const FoodItemRow* food =
                    GameTableManager::instance()->findRow<FoodItemRow>(eTable::FoodItem, idByCategory))
                return food->buffTypeLinkId;
            return 0;
        case eBuffCategory::Deco:
            if (const DecoRow* deco = GameTableManager::instance()->findRow<DecoRow>(eTable::Deco, idByCategory))
                return deco->buffTypeLinkId;
            return 0;
    }
    // Reached by a category value outside the two cases, such as one read from a save; it is
    // treated like a missing source.
    return 0;
}

engine::TimeSpan durationOf(const BuffTypeRow& row) { return engine::TimeSpan::fromSeconds(row.buffDuration); }

GameSchedulerManager* scheduler() { return GameSchedulerManager::instance(); }

}  // namespace

const engine::json::Schema<UserBuffDB::Buff>& UserBuffDB::Buff::schema() {
    static const auto s = engine::json::Schema<Buff>()
                              .field("category", &Buff::category)
                              .field("idByCategory", &Buff::idByCategory)
                              .field("buffTypeId", &Buff::buffTypeId)
                              .field("buffStartTime", &Buff::buffStartTime);
    return s;
}

const engine::json::Schema<UserBuffDB>& UserBuffDB::schema() {
    static const auto s = engine::json::Schema<UserBuffDB>()
                              .base(UserDatabase::schema())
                              .field("timeBuffs", &UserBuffDB::m_timeBuffs)
                              .field("fixedBuffs", &UserBuffDB::m_fixedBuffs, NotSaved);
    return s;
}

eScheduler UserBuffDB::getSchedulerType(eBuffCategory category) {
    // Each category has its own kind, so a food and a decoration with the same row id do not share
    // a timer.
    return category == eBuffCategory::Deco ? eScheduler::BuffDeco : eScheduler::BuffFood;
}

const BuffTypeRow* UserBuffDB::findBuffRow(eBuffCategory category, int idByCategory) {
    const int link = buffTypeLinkOf(category, idByCategory);
    // A link of 0 or less means no buff, and the table is not asked.
    return link > 0 ? GameTableManager::instance()->findRow<BuffTypeRow>(eTable::BuffType, link) : nullptr;
}

// The sum comes last because both lists must be complete. A timer that ends during the first step
// already triggers a recalculation, but the fixed buffs are not rebuilt at that point, so its
// result is provisional.
void UserBuffDB::initializeDone() {
    removeTimeOutBuffs();
    initializeFixedBuffs();
    calculateAllBuffValues();
}

void UserBuffDB::removeTimeOutBuffs() {
    const engine::DateTime now = engine::Clock::now();
    std::vector<Buff> kept;
    for (const Buff& buff : m_timeBuffs) {
        const BuffTypeRow* row = findBuffRow(buff.category, buff.idByCategory);
        if (!row) {
            TLib::Console::warning("UserBuffDB: buff of category {0} and id {1} is not in the tables, dropped",
                                   static_cast<int>(buff.category), buff.idByCategory);
            continue;
        }
        // A timed buff without a start has no computable end and is dropped.
        if (!buff.buffStartTime) continue;
        const auto start =
            SavedTime::restartFrom(*buff.buffStartTime, durationOf(*row), "UserBuffDB", buff.idByCategory);
        // With a duration of 600 seconds, a start 700 seconds ago is dropped and one 200 seconds
        // ago is kept with 400 to go. A buff ending exactly now is kept here and left to its
        // timer.
        if (!start || start->add(durationOf(*row)) < now) continue;
        kept.push_back(buff);
        // Stores the start restartFrom returned, so the list and the timer created below count
        // from the same moment.
        kept.back().buffStartTime = *start;
    }
    m_timeBuffs = std::move(kept);
    // Each timer resumes from the buff's own start: the time the game was
    // closed counts, as it does for the buff's end.
    const auto running = m_timeBuffs;
    // Iterates over a copy because syncing can end a timer at once, and onTimeBuffEnd then erases
    // from m_timeBuffs.
    for (const Buff& buff : running) {
        const eScheduler kind = getSchedulerType(buff.category);
        // Creates the timer that the two sync calls then look up by kind and source id.
        startTimeBuff(buff.category, buff.idByCategory, *buff.buffStartTime);
        scheduler()->SyncScheduleWork(kind, buff.idByCategory);
        scheduler()->SyncScheduleTime(kind, buff.idByCategory);
    }
}

void UserBuffDB::initializeFixedBuffs() {
    // Emptied first, so that running this again does not count a decoration twice.
    m_fixedBuffs.clear();
    const UserDecoDB* decos = DBHelper::getDB<UserDecoDB>(eDB::Deco);
    if (!decos) return;
    for (const auto& [decoId, deco] : decos->decos()) {
        // A decoration still in progress gives no bonus yet.
        if (!deco.isCompleted) continue;
        const BuffTypeRow* row = findBuffRow(eBuffCategory::Deco, decoId);
        // The source is the decoration whatever category the row names, so
        // that the buff's row is found through it again.
        if (row && row->buffDuration == 0)
            m_fixedBuffs.push_back(Buff{eBuffCategory::Deco, decoId, row->id, std::nullopt});
    }
}

// Starts from an empty map instead of adjusting it, so removed buffs leave nothing behind and
// repeated calls give the same sums.
void UserBuffDB::calculateAllBuffValues() {
    m_calcedBuffValues.clear();
    calculateBuffValues(m_fixedBuffs);
    calculateBuffValues(m_timeBuffs);
}

// Adds to what the map already holds, so the caller clears it first. A new type starts at 0: two
// buffs of one type worth 0.1 and 0.2 give 0.3.
void UserBuffDB::calculateBuffValues(const std::vector<Buff>& buffs) {
    for (const Buff& buff : buffs)
        if (const BuffTypeRow* row = findBuffRow(buff.category, buff.idByCategory))
            m_calcedBuffValues[row->buffType] += row->buffValue;
}

float UserBuffDB::getBuffValue(eBuffType buffType) const {
    auto it = m_calcedBuffValues.find(buffType);
    return it == m_calcedBuffValues.end() ? 0.f : it->second;
}

// Walks both lists on each call, because the cached sums do not keep the value forms apart.
float UserBuffDB::getBuffValue(eBuffType buffType, eBuffValueType valueType) const {
    float sum = 0;
    for (const auto* list : {&m_fixedBuffs, &m_timeBuffs})
        for (const Buff& buff : *list)
            if (const BuffTypeRow* row = findBuffRow(buff.category, buff.idByCategory))
                if (row->buffType == buffType && row->buffValueType == valueType) sum += row->buffValue;
    return sum;
}

// A timed buff replaces running ones of the same category and bonus type, so eating a second food
// of that type restarts the effect instead of stacking it. Buffs of other types or of the other
// category stay and add up.
void UserBuffDB::addBuff(eBuffCategory category, int idByCategory) {
    const BuffTypeRow* row = findBuffRow(category, idByCategory);
    if (!row) {
        TLib::Console::warning("UserBuffDB: buff of category {0} and id {1} is not in the tables, not added",
                               static_cast<int>(category), idByCategory);
        return;
    }
    const engine::DateTime now = engine::Clock::now();
    Buff buff{category, idByCategory, row->id, std::nullopt};
    if (row->buffDuration != 0) {
        // The old buffs must go before the new one is pushed, or this call would remove the new
        // one as well.
        removeTimeBuffs(category, row->buffType);
        // A timer of the same source that has just ended waits for its
        // removal; it must not stand in for the new one.
        scheduler()->RemoveScheduleWork(getSchedulerType(category), idByCategory);
        buff.buffStartTime = now;
        m_timeBuffs.push_back(buff);
        // The timer gets the same start as the record, so a reload arrives at the same end.
        startTimeBuff(category, idByCategory, now);
    } else {
        m_fixedBuffs.push_back(buff);
    }
    calculateAllBuffValues();
    save();
}

void UserBuffDB::removeTimeBuff(eBuffCategory category, int idByCategory) {
    auto matches = [&](const Buff& b) { return b.category == category && b.idByCategory == idByCategory; };
    // Without a match nothing is recalculated or saved, and the scheduler is left alone.
    if (std::none_of(m_timeBuffs.begin(), m_timeBuffs.end(), matches)) return;
    std::erase_if(m_timeBuffs, matches);
    // The timer goes with the record; left running, it could later end a new buff from the same
    // source.
    scheduler()->RemoveScheduleWork(getSchedulerType(category), idByCategory);
    calculateAllBuffValues();
    save();
}

void UserBuffDB::removeTimeBuffs(eBuffCategory category, eBuffType type) {
    bool removed = false;
    for (auto it = m_timeBuffs.begin(); it != m_timeBuffs.end();) {
        // Buffs of another category, or whose row cannot be found, are kept.
        const BuffTypeRow* row = it->category == category ? findBuffRow(category, it->idByCategory) : nullptr;
        if (!row || row->buffType != type) {
            ++it;
            continue;
        }
        // Comes before the erase, because the source id is read through the iterator.
        scheduler()->RemoveScheduleWork(getSchedulerType(category), it->idByCategory);
        it = m_timeBuffs.erase(it);
        removed = true;
    }
    if (!removed) return;
    calculateAllBuffValues();
    save();
}

// Creates just the timer; the record in m_timeBuffs is the caller's task.
void UserBuffDB::startTimeBuff(eBuffCategory category, int idByCategory, engine::DateTime startTime) {
    const BuffTypeRow* row = findBuffRow(category, idByCategory);
    if (!row) return;
    std::weak_ptr<int> alive = m_alive;
    scheduler()->CreateScheduler(
        getSchedulerType(category), idByCategory, startTime, durationOf(*row),
        [this, alive, category, idByCategory](int) {
            // The callback carries the category and source id, not a position or pointer, since
            // the list may have been changed or reallocated by the time it runs.
            if (!alive.expired()) onTimeBuffEnd(category, idByCategory);
        },
        false);
}

void UserBuffDB::onTimeBuffEnd(eBuffCategory category, int idByCategory) {
    auto it = std::find_if(m_timeBuffs.begin(), m_timeBuffs.end(),
                           [&](const Buff& b) { return b.category == category && b.idByCategory == idByCategory; });
    // The buff may have been removed in the meantime; a late timer then has nothing to do.
    if (it == m_timeBuffs.end()) return;
    // Not saved: the file keeps the buff until the next save, and its end
    // drops it at the next load anyway.
    m_timeBuffs.erase(it);
    calculateAllBuffValues();
}
