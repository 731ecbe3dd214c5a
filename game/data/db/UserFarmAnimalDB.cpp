/*
 * Runs the production of each farm animal as a scheduler work and mirrors it in a saved record.
 * startWork creates the work and stores its start; the work's callback calls completeWork, which
 * trades the start for the flag that a product waits; clearWork resets the record for the next
 * round. After a load, restartWorks rebuilds the works from the stored start, the shortening count
 * and the cool-down buffs. Works and records share the FarmAnimal row id as their key.
 */
#include "game/data/db/UserFarmAnimalDB.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/keys/eBuffType.h"
#include "game/data/keys/eBuffValueType.h"
#include "game/data/keys/eFarmAnimal.h"
#include "game/data/tables/FarmAnimalTable.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/ui/base/UIMarkerManager.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "game/data/schedule/SavedTime.h"

namespace {

bool tablesLoaded() { return GameTableManager::instance()->isLoaded(); }

// Reads the buffs at the moment of the call. A work keeps the interval it was created with, so a
// later buff change reaches it only when the work is made anew.
UserFarmAnimalDB::Cooltime farmCooltimeDown() {
    return UserFarmAnimalDB::Cooltime::of(DBHelper::getDB<UserBuffDB>(eDB::Buff));
}

const char* animalName(eFarmAnimal type) {
    switch (type) {
        case eFarmAnimal::Chicken: return "Chicken";
        case eFarmAnimal::Pig: return "Pig";
        case eFarmAnimal::Cow: return "Cow";
    }
    return "";
}

void reportUpgrade(const FarmAnimalTypeRow& row) {
    TLib::Console::trace("Upgrade Complete [Animal {0}]", animalName(row.type));
    FirebaseAnalytics::logEvent("EventFarmAnimal", "BreedAnimal", "Id_" + std::to_string(row.id));
}

GameSchedulerManager* scheduler() { return GameSchedulerManager::instance(); }

}  // namespace

const engine::json::Schema<UserFarmAnimalDB::Animal>& UserFarmAnimalDB::Animal::schema() {
    static const auto s = engine::json::Schema<Animal>()
                              .field("typeId", &Animal::typeId)
                              .field("workTime", &Animal::workTime)
                              .field("isWorkComplete", &Animal::isWorkComplete)
                              .field("reductionCount", &Animal::reductionCount);
    return s;
}

const engine::json::Schema<UserFarmAnimalDB>& UserFarmAnimalDB::schema() {
    static const auto s = engine::json::Schema<UserFarmAnimalDB>()
                              .base(UserDatabase::schema())
                              .field("animals", &UserFarmAnimalDB::m_animals);
    return s;
}

UserFarmAnimalDB::Cooltime UserFarmAnimalDB::Cooltime::of(const UserBuffDB* buffs) {
    // Without a buff database both parts are 0 and productions run at full length.
    if (!buffs) return {};
    return {buffs->getBuffValue(eBuffType::FarmCooltimeDown, eBuffValueType::Sec),
            buffs->getBuffValue(eBuffType::FarmCooltimeDown, eBuffValueType::Percent)};
}

// With a workTime of 300, 20 seconds and a fraction of 0.1, the cut is 20 + 30 = 50 and the result
// 250 seconds. A cut of 400 would leave -100, which is raised to 1. An unknown kind or a workTime
// of 0 or less gives a zero span instead.
engine::TimeSpan UserFarmAnimalDB::workInterval(int typeId, Cooltime cooltime) {
    const FarmAnimalTypeRow* row =
        GameTableManager::instance()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, typeId);
    if (!row || row->workTime <= 0) return engine::TimeSpan::zero();
    const double work = row->workTime;
    double cut = static_cast<double>(cooltime.seconds) + static_cast<double>(cooltime.fraction) * work;
    if (!std::isfinite(cut) || cut < 0) cut = 0;  // a buff only shortens
    // Whole seconds (a fraction's float rounding aside: 0.1 of 300 is 30);
    // the buffs together never take the whole production.
    const double seconds = std::trunc(work - cut + 1e-4);
    return engine::TimeSpan::fromSeconds(seconds >= 1 ? seconds : 1);
}

void UserFarmAnimalDB::constructorArray() {
    if (!tablesLoaded()) return;
    for (auto it = m_animals.begin(); it != m_animals.end();) {
        // Both rows are needed: the place is the key of the record, and the kind supplies the
        // production time, the shortening step and the next kind.
        if (!GameTableManager::instance()->hasRow(eTable::FarmAnimal, it->first)) {
            TLib::Console::warning("UserFarmAnimalDB: farm animal {0} is not in the tables, dropped", it->first);
            it = m_animals.erase(it);
        } else if (!GameTableManager::instance()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType,
                                                                             it->second.typeId)) {
            TLib::Console::warning("UserFarmAnimalDB: farm animal {0} of kind {1} is not in the tables, dropped",
                                   it->first, it->second.typeId);
            it = m_animals.erase(it);
        } else {
            ++it;
        }
    }
}

void UserFarmAnimalDB::initializeDone() {
    // The buff database in place now is the one of the previous load: a
    // production caught up with its cool-down could complete too early.
    if (UserDatabaseManager::isInstantiated() && UserDatabaseManager::instance()->isRebuildingAll()) return;
    restartWorks(farmCooltimeDown());
}

// The old works go first, because a new work under a key that is still listed would be ignored and
// the old interval would stay in force.
void UserFarmAnimalDB::refreshWorks(Cooltime cooltimeDown) {
    for (const auto& [id, animal] : m_animals)
        if (animal.workTime && !animal.isWorkComplete) scheduler()->RemoveScheduleWork(eScheduler::MakeIngredient, id);
    restartWorks(cooltimeDown);
}

// Recreates a work for each record with a start and no waiting product, then catches it up with
// the clock. Any work already listed under the same key has to be removed beforehand, as
// refreshWorks does.
void UserFarmAnimalDB::restartWorks(Cooltime cooltimeDown) {
    // A copy: a production that ended while the game was closed changes its record.
    const auto animals = m_animals;
    for (const auto& [id, animal] : animals) {
        if (!animal.workTime || animal.isWorkComplete) continue;
        const FarmAnimalTypeRow* row =
            GameTableManager::instance()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, animal.typeId);
        if (!row) continue;
        // Started earlier by the shortenings, so that it reaches when the
        // shortened production would have; the stored start stays. More
        // shortenings than the production has seconds only end it.
        const engine::TimeSpan interval = workInterval(animal.typeId, cooltimeDown);
        // With an interval of 250 seconds, a workSkipTime of 60 and 3 shortenings, the start moves
        // back 180 seconds and 70 remain to run from the stored start. With 5 shortenings the 300
        // seconds are capped at 250, so the production is over at its stored start.
        double shiftSeconds = static_cast<double>(row->workSkipTime) * animal.reductionCount;
        if (shiftSeconds > interval.totalSeconds() && shiftSeconds > 0) {
            TLib::Console::warning(
                "UserFarmAnimalDB: farm animal {0} holds {1} shortenings, more than its production; "
                "counted as the whole production",
                id, animal.reductionCount);
            shiftSeconds = interval.totalSeconds();
        }
        if (shiftSeconds < 0) shiftSeconds = 0;
        const auto shifted = SavedTime::add(*animal.workTime, -engine::TimeSpan::fromSeconds(shiftSeconds));
        // If the shift yields no valid time, the earliest date stands in for it, so the production
        // counts as long over.
        const auto start = shifted ? SavedTime::restartFrom(*shifted, interval, "UserFarmAnimalDB", id)
                                   : std::optional<engine::DateTime>(engine::DateTime::minValue());
        // Without a usable start no work is made, and the record stays as saved.
        if (!start) continue;
        createWork(id, *start, cooltimeDown);
        // Catching up can run the callback of a production that is already over, which changes
        // m_animals through completeWork.
        scheduler()->SyncScheduleWork(eScheduler::MakeIngredient, id);
        scheduler()->SyncScheduleTime(eScheduler::MakeIngredient, id);
    }
}

void UserFarmAnimalDB::createWork(int farmAnimalId, engine::DateTime startTime, Cooltime cooltimeDown) {
    // The id must be held, since at() throws for an unknown one; both callers take it from the
    // map.
    const Animal& animal = m_animals.at(farmAnimalId);
    std::weak_ptr<int> alive = m_alive;
    scheduler()->CreateScheduler(
        eScheduler::MakeIngredient, farmAnimalId, startTime, workInterval(animal.typeId, cooltimeDown),
        [this, alive, farmAnimalId](int) {
            if (alive.expired()) return;
            completeWork(farmAnimalId);
            UIMarkerManager::apply(eMarkerType::EachFarmItem);
        },
        false);
}

// The pointer goes into the map: adding other animals does not move the record, but erasing it
// leaves the pointer dangling.
const UserFarmAnimalDB::Animal* UserFarmAnimalDB::getAnimal(int farmAnimalId) const {
    auto it = m_animals.find(farmAnimalId);
    return it == m_animals.end() ? nullptr : &it->second;
}

// Leaves isWorkComplete and reductionCount untouched, so clearWork has to come between two
// productions. An old count would shorten the new production at the next load, and an old flag
// would keep restartWorks from rebuilding it.
void UserFarmAnimalDB::startWork(int farmAnimalId, engine::DateTime startTime) {
    auto it = m_animals.find(farmAnimalId);
    if (it == m_animals.end()) return;
    createWork(farmAnimalId, startTime, farmCooltimeDown());
    it->second.workTime = startTime;
    save();
}

void UserFarmAnimalDB::reductWorkTime(int farmAnimalId) {
    auto it = m_animals.find(farmAnimalId);
    if (it == m_animals.end()) return;
    // The listed work is shortened at once, while the record only counts the shortening.
    // restartWorks later turns the count back into time as workSkipTime times reductionCount.
    if (ScheduleWork* work = scheduler()->GetScheduleWork(eScheduler::MakeIngredient, farmAnimalId)) {
        if (const FarmAnimalTypeRow* row =
                GameTableManager::instance()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, it->second.typeId))
            work->reductTime(engine::TimeSpan::fromSeconds(row->workSkipTime));
    }
    // Stops at the largest int, because a further increment would overflow.
    if (it->second.reductionCount < std::numeric_limits<int>::max()) ++it->second.reductionCount;
    save();
}

void UserFarmAnimalDB::reductFullWorkTime(int farmAnimalId) {
    auto it = m_animals.find(farmAnimalId);
    if (it == m_animals.end()) return;
    if (ScheduleWork* work = scheduler()->GetScheduleWork(eScheduler::MakeIngredient, farmAnimalId)) {
        // Start plus accumulated time is the point reached so far, and the rest up to the reach
        // time is taken off in one step. With a start at 0, 40 seconds accumulated and the reach
        // at 300, that is 260 seconds.
        const engine::DateTime counted = work->StartTime().add(work->AccumulateDeltaTime());
        work->reductTime(work->ReachTime() - counted);
    }
    if (it->second.reductionCount < std::numeric_limits<int>::max()) ++it->second.reductionCount;
    save();
}

void UserFarmAnimalDB::completeWork(int farmAnimalId) {
    auto it = m_animals.find(farmAnimalId);
    if (it == m_animals.end()) return;
    // Clearing the start together with setting the flag keeps restartWorks from running the
    // production again. reductionCount stays until clearWork.
    it->second.workTime.reset();
    it->second.isWorkComplete = true;
    save();
}

// Puts the record back to idle. It touches only the record, so a work still listed in the
// scheduler is not removed.
void UserFarmAnimalDB::clearWork(int farmAnimalId) {
    auto it = m_animals.find(farmAnimalId);
    if (it == m_animals.end()) return;
    it->second.reductionCount = 0;
    it->second.isWorkComplete = false;
    it->second.workTime.reset();
    save();
}

// Visits each FarmAnimal place: a held animal moves up by at most one kind per call, and an empty
// place gets its first kind. If kinds 1, 2 and 3 need farms 1, 2 and 3, farmId 3 takes an animal
// of kind 1 to kind 2, and another call takes it to kind 3.
void UserFarmAnimalDB::upgrade(int farmId) {
    if (!tablesLoaded()) return;
    GameTableManager* tables = GameTableManager::instance();
    tables->getTable<FarmAnimalTable>(eTable::FarmAnimal)->forEach([&](int id, FarmAnimalRow* place) {
        auto held = m_animals.find(id);
        if (held != m_animals.end()) {
            const FarmAnimalTypeRow* current =
                GameTableManager::instance()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, held->second.typeId);
            const FarmAnimalTypeRow* next =
                current && current->nextId > 0
                    ? GameTableManager::instance()->findRow<FarmAnimalTypeRow>(eTable::FarmAnimalType, current->nextId)
                    : nullptr;
            // Farm ids are compared as numbers, so a higher id counts as a later farm.
            if (next && farmId >= next->needFarmLinkId) {
                // Only the kind changes; the stored start, the shortenings and a waiting product
                // are kept.
                held->second.typeId = next->id;
                reportUpgrade(*next);
            }
            // Ends the visit of this place only; forEach goes on with the next.
            return;
        }
        const FarmAnimalTypeRow* first = GameTableManager::instance()->findRow<FarmAnimalTypeRow>(
            eTable::FarmAnimalType, place->firstFarmAnimalTypeId);
        if (first && farmId >= first->needFarmLinkId) {
            m_animals[id] = Animal{first->id, std::nullopt, false, 0};
            reportUpgrade(*first);
        }
    });
    save();
}
