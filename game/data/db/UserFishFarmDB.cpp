/*
 * Runs the aquariums, where fish in slots produce hearts for a limited period and the hearts fill
 * a chest. A producing fish has two works under its uid: a single holding work for the period and
 * a repeating collect work whose callback pays hearts. Feeding has its own work, keyed by the
 * aquarium id. Uids come from a pool and are not saved, so initializeDone draws new ones and
 * rebuilds the works from stored times. sortSlot keeps fish packed at the front, so callbacks find
 * a record by uid and not by position.
 */
#include "game/data/db/UserFishFarmDB.h"

#include <algorithm>
#include <string>

#include "engine/json/Schema.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "framework/core/console/Console.h"
#include "framework/core/table/TableManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/FishFarmChestTable.h"
#include "game/data/tables/FishFarmSlotTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/FishTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshFishFarmSlot.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "game/data/schedule/SavedTime.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

namespace {

const FishFarmRow* farmRow(int id) { return GameTableManager::instance()->findRow<FishFarmRow>(eTable::FishFarm, id); }
const FishFarmSlotRow* slotRow(int id) {
    return GameTableManager::instance()->findRow<FishFarmSlotRow>(eTable::FishFarmSlot, id);
}
const FishFarmChestRow* chestRow(int id) {
    return GameTableManager::instance()->findRow<FishFarmChestRow>(eTable::FishFarmChest, id);
}
const FishRow* fishRow(int id) { return GameTableManager::instance()->findRow<FishRow>(eTable::Fish, id); }

GameSchedulerManager* scheduler() { return GameSchedulerManager::instance(); }

// Gives null both when there is no scheduler and when no such work is listed, so callers need a
// single test.
ScheduleWork* work(eScheduler kind, int key) {
    GameSchedulerManager* s = scheduler();
    return s ? s->GetScheduleWork(kind, key) : nullptr;
}

// A work that has ended may still be listed until the next pass; a new work
// under its key would be ignored, so it goes first.
void dropEnded(eScheduler kind, int key) {
    // A work that is still running stays, and it keeps its own start.
    if (ScheduleWork* w = work(kind, key); w && w->IsEnd()) scheduler()->RemoveScheduleWork(kind, key);
}

// Lets getSlotEnumerator return a reference even when the aquarium is not held.
const std::vector<UserFishFarmDB::Slot>& noSlots() {
    static const std::vector<UserFishFarmDB::Slot> empty;
    return empty;
}

}  // namespace

// ---- schema -----------------------------------------------------------------

const engine::json::Schema<UserFishFarmDB::Slot>& UserFishFarmDB::Slot::schema() {
    // The uid serves as a key for the works of this run only. initializeDone draws a new one for
    // each fish, so a stored value would have no meaning.
    static const auto s = engine::json::Schema<Slot>()
                              .field("uid", &Slot::uid, engine::json::NotSaved | engine::json::ReadOnly)
                              .field("fishId", &Slot::fishId)
                              .field("isCollectDone", &Slot::isCollectDone)
                              .field("startHoldingTime", &Slot::startHoldingTime)
                              .field("lastCollectTime", &Slot::lastCollectTime);
    return s;
}

const engine::json::Schema<UserFishFarmDB::FishFarm>& UserFishFarmDB::FishFarm::schema() {
    static const auto s = engine::json::Schema<FishFarm>()
                              .field("slotId", &FishFarm::slotId)
                              .field("chestId", &FishFarm::chestId)
                              .field("heart", &FishFarm::heart)
                              .field("feedStartCoolTime", &FishFarm::feedStartCoolTime)
                              .field("slots", &FishFarm::slots);
    return s;
}

const engine::json::Schema<UserFishFarmDB>& UserFishFarmDB::schema() {
    static const auto s = engine::json::Schema<UserFishFarmDB>()
                              .base(UserDatabase::schema())
                              .field("fishFarms", &UserFishFarmDB::m_fishFarms);
    return s;
}

// ---- life cycle -------------------------------------------------------------

UserFishFarmDB::UserFishFarmDB() : m_self(std::make_shared<UserFishFarmDB*>(this)) {}

// Destroying m_self expires the weak pointers held by the callbacks, so a work that outlives this
// object finds no database to call.
UserFishFarmDB::~UserFishFarmDB() = default;

// The pool has to be filled before initializeDone or addFish draws from it.
void UserFishFarmDB::constructor() {
    createUIDPool();
    curFishFarmId = 1;
}

void UserFishFarmDB::createUIDPool() {
    m_uidPool.clear();
    // Uids start at 1, which leaves 0 to mean that a slot has none.
    for (int uid = 1; uid <= PoolSize; ++uid) m_uidPool.push_back(uid);
}

// Uids are taken from the front and returned to the back, so a freed one is reused as late as
// possible. A result of 0 means that none is free, and callers must check for it.
int UserFishFarmDB::takeUid() {
    if (m_uidPool.empty()) return 0;
    const int uid = m_uidPool.front();
    m_uidPool.pop_front();
    // A free uid has no fish: works still listed under it belong to a fish
    // that was removed (a collection is left to end at its next reach).
    if (GameSchedulerManager* s = scheduler()) {
        s->RemoveScheduleWork(eScheduler::HeartHoldingTime, uid);
        s->RemoveScheduleWork(eScheduler::HeartCollectTime, uid);
    }
    return uid;
}

void UserFishFarmDB::constructorArray() {
    dropUnknownIds();

    const int id = GameTableManager::instance()->isLoaded()
                       ? GameTableManager::instance()->getCommonIntValue(eCommon::FishFarmDefaultId)
                       : 0;
    // The default aquarium is added only when the save lacks it; one already held keeps its fish
    // and hearts.
    if (m_fishFarms.contains(id)) return;
    const FishFarmRow* row = farmRow(id);
    if (!row) return;
    FishFarm f;
    f.slotId = row->defaultSlotLinkId;
    f.chestId = row->chestLinkIds.empty() ? 0 : row->chestLinkIds.front();
    m_fishFarms.insert_or_assign(row->id, std::move(f));
    // addSlot looks the aquarium up in the map, so the entry has to be inserted first.
    addSlot(row->id);
}

// Fits a save to the loaded tables. An unknown slot step or chest falls back to the aquarium's
// first one, an unknown fish empties its slot, and an aquarium without a row is removed.
void UserFishFarmDB::dropUnknownIds() {
    // Without tables nothing can be told apart; a save is never judged then.
    if (!GameTableManager::instance()->isLoaded()) return;
    // The ids are only noted during the loop and erased after it, so the container does not change
    // while it is being walked.
    std::vector<int> unknown;
    for (auto& [id, f] : m_fishFarms) {
        const FishFarmRow* row = farmRow(id);
        if (!row) {
            unknown.push_back(id);
            continue;
        }
        if (!slotRow(f.slotId)) {
            TLib::Console::warning(
                "[FishFarmDB] aquarium {0}: slot step {1} is not in the FishFarmSlot table; back to {2}", id, f.slotId,
                row->defaultSlotLinkId);
            f.slotId = row->defaultSlotLinkId;
        }
        if (!chestRow(f.chestId)) {
            const int first = row->chestLinkIds.empty() ? 0 : row->chestLinkIds.front();
            TLib::Console::warning(
                "[FishFarmDB] aquarium {0}: chest {1} is not in the FishFarmChest table; back to {2}", id, f.chestId,
                first);
            f.chestId = first;
            // The hearts were counted towards the chest that is gone, so the replacement starts at
            // 0.
            f.heart = 0;
        }
        bool emptied = false;
        for (Slot& slot : f.slots) {
            if (slot.fishId > 0 && !fishRow(slot.fishId)) {
                TLib::Console::warning("[FishFarmDB] aquarium {0}: fish {1} is not in the Fish table; dropped", id,
                                       slot.fishId);
                slot = Slot{};
                emptied = true;
            }
        }
        // Packing waits until the inner loop is done, because it moves the records that loop walks
        // over.
        if (emptied) sortSlot(id);
    }
    for (int id : unknown) {
        TLib::Console::warning("[FishFarmDB] aquarium {0} is not in the FishFarm table; dropped", id);
        m_fishFarms.erase(id);
    }
}

// Rebuilds the works after a load. For each fish the order matters: a new uid, the two starts,
// both works, then the hearts owed, and the holding work last.
void UserFishFarmDB::initializeDone() {
    GameSchedulerManager* s = scheduler();
    const DateTime now = Clock::now();
    for (auto& [id, f] : m_fishFarms) {
        const FishFarmRow* farmTableRow = farmRow(id);
        if (f.feedStartCoolTime && s && farmTableRow) {
            const auto start = SavedTime::restartFrom(
                *f.feedStartCoolTime, TimeSpan::fromSeconds(farmTableRow->feedTime), "UserFishFarmDB feeding", id);
            if (start) startFeedScheduler(id, *start);
            else f.feedStartCoolTime.reset();  // the cool-down is over
            s->SyncScheduleWork(eScheduler::AdsFeed, id);
            s->SyncScheduleTime(eScheduler::AdsFeed, id);  // a cool-down that is over ends
        }
        // The table may give another slot count than at the time of the save. Slots are fitted
        // before uids are drawn, so a fish that is cut uses none.
        addSlot(id);
        for (size_t i = 0; i < f.slots.size(); ++i) {
            if (f.slots[i].fishId <= 0) continue;
            const int uid = takeUid();
            if (uid == 0) {
                TLib::Console::warning("[FishFarmDB] no free fish uid for fish {0} in aquarium {1}; it rests",
                                       f.slots[i].fishId, id);
                continue;
            }
            f.slots[i].uid = uid;
            // A fish whose production is done still needs its uid, for a removal or a feeding, but
            // no works.
            if (f.slots[i].isCollectDone || !s) continue;
            const int fishId = f.slots[i].fishId;
            const FishRow* fish = fishRow(fishId);
            if (!fish) continue;
            const auto holdingStart = SavedTime::restartFrom(
                f.slots[i].startHoldingTime, TimeSpan::fromSeconds(fish->heartCoolTime), "UserFishFarmDB", uid);
            // Nothing was produced before the production began.
            const auto collectStart =
                holdingStart
                    ? SavedTime::restartFrom(std::max(f.slots[i].lastCollectTime, *holdingStart),
                                             TimeSpan::fromSeconds(fish->heartIntervalTime), "UserFishFarmDB", uid)
                    : std::nullopt;
            if (!holdingStart || !collectStart) {
                f.slots[i].isCollectDone = true;  // a production that cannot run is over
                continue;
            }
            startHeartHoldingScheduler(id, uid, fishId, *holdingStart);
            startHeartCollectScheduler(id, uid, fishId, *collectStart);
            ScheduleWork* holding = s->GetScheduleWork(eScheduler::HeartHoldingTime, uid);
            ScheduleWork* collect = s->GetScheduleWork(eScheduler::HeartCollectTime, uid);
            if (!holding || !collect) continue;
            // Hearts only up to the production end.
            const DateTime syncTime = holding->ReachTime() < now ? holding->ReachTime() : now;
            // Counted before the sync below pays the intervals out. With 30-second intervals, a
            // start at 0 and a sync at 100, 3 are credited, the base moves to 90, and the last 10
            // seconds count towards the fourth.
            const int credited = collect->CalcSyncWork(syncTime);
            s->SyncScheduleWork(eScheduler::HeartCollectTime, uid, syncTime);
            // Re-based past the intervals just credited, so that no later
            // catch-up counts them again; the part-interval carries on.
            const TimeSpan interval = collect->IntervalTime();
            s->SyncScheduleTime(eScheduler::HeartCollectTime, uid,
                                collectStart->add(TimeSpan::fromTicks(interval.ticks() * credited)));
            // Comes after the collection, because onHeartCollect pays in full only while the
            // holding work is still listed.
            s->SyncScheduleWork(eScheduler::HeartHoldingTime, uid);
            s->SyncScheduleTime(eScheduler::HeartHoldingTime, uid);
        }
    }
}

void UserFishFarmDB::save() {
    // The scheduler is asked only if it exists; otherwise the stored times are written unchanged.
    if (GameSchedulerManager* s = GameSchedulerManager::isInstantiated() ? scheduler() : nullptr) {
        const DateTime now = Clock::now();
        for (auto& [id, f] : m_fishFarms)
            for (Slot& slot : f.slots)
                if (ScheduleWork* collect =
                        slot.uid > 0 ? s->GetScheduleWork(eScheduler::HeartCollectTime, slot.uid) : nullptr)
                    // A paused collection has credited nothing since its start:
                    // the load owes those intervals, also after a killed game.
                    slot.lastCollectTime = collect->Pause() ? collect->StartTime() : now;
    }
    UserDatabase::save();
}

// ---- queries ----------------------------------------------------------------

UserFishFarmDB::FishFarm* UserFishFarmDB::farm(int fishFarmId) { return m_fishFarms.find(fishFarmId); }
const UserFishFarmDB::FishFarm* UserFishFarmDB::farm(int fishFarmId) const { return m_fishFarms.find(fishFarmId); }

bool UserFishFarmDB::containFishFarm(int fishFarmId) const { return farm(fishFarmId) != nullptr; }

// Counts by fishId and not by uid, so a fish that got no uid still takes up a slot.
int UserFishFarmDB::getFishCount(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    if (!f) return 0;
    return static_cast<int>(
        std::count_if(f->slots.begin(), f->slots.end(), [](const Slot& s) { return s.fishId > 0; }));
}

int UserFishFarmDB::getCurSlotCount(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    const FishFarmSlotRow* row = f ? slotRow(f->slotId) : nullptr;
    return row ? row->slotCount : 0;
}

// Reads only the tables, so it also answers for an aquarium that is not held yet.
int UserFishFarmDB::maxSlotCount(int fishFarmId) const {
    const FishFarmRow* row = farmRow(fishFarmId);
    const FishFarmSlotRow* max = row ? slotRow(row->maxSlotLinkId) : nullptr;
    return max ? max->slotCount : 0;
}

// An id without a FishFarm row has a maximum of 0 and therefore counts as maxed out.
bool UserFishFarmDB::isMaxSlot(int fishFarmId) const { return getCurSlotCount(fishFarmId) >= maxSlotCount(fishFarmId); }

bool UserFishFarmDB::isFullFish(int fishFarmId) const {
    // An aquarium that is not held counts as full, in line with addFish, which finds no slot
    // there.
    if (!farm(fishFarmId)) return true;
    return getFishCount(fishFarmId) >= getCurSlotCount(fishFarmId);
}

// The reference is to the live vector: removing a fish reorders it and an upgrade can reallocate
// it, so it should not be kept across changes.
const std::vector<UserFishFarmDB::Slot>& UserFishFarmDB::getSlotEnumerator(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    return f ? f->slots : noSlots();
}

const UserFishFarmDB::Slot* UserFishFarmDB::getSlot(int fishFarmId, int slotUID) const {
    // The cast only shares the look-up: slotOf changes nothing, and the result is const again for
    // the caller.
    return const_cast<UserFishFarmDB*>(this)->slotOf(fishFarmId, slotUID);
}

UserFishFarmDB::Slot* UserFishFarmDB::slotOf(int fishFarmId, int slotUID) {
    FishFarm* f = farm(fishFarmId);
    if (!f) return nullptr;
    for (Slot& slot : f->slots) {
        // A slotUID of 0 asks for the first empty slot. The test is on fishId because a resting
        // fish may have uid 0 as well, and it must not pass for an empty slot.
        if (slotUID == 0 ? slot.fishId == 0 : slot.uid == slotUID) return &slot;
    }
    return nullptr;
}

int UserFishFarmDB::getSlotId(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    return f ? f->slotId : 0;
}

int UserFishFarmDB::getHeart(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    return f ? f->heart : 0;
}

int UserFishFarmDB::getChestId(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    return f ? f->chestId : 0;
}

bool UserFishFarmDB::canChestOpen(int fishFarmId) const {
    const FishFarm* f = farm(fishFarmId);
    const FishFarmChestRow* chest = f ? chestRow(f->chestId) : nullptr;
    // collectHeart stops at needHeart, so a full chest meets this test by equality.
    return chest && f->heart >= chest->needHeart;
}

// ---- changes ----------------------------------------------------------------

void UserFishFarmDB::addFishFarm(int fishFarmId) {
    const FishFarmRow* row = farmRow(fishFarmId);
    // An aquarium held already keeps its fish.
    if (!row || containFishFarm(fishFarmId)) return;
    FishFarm f;
    f.slotId = row->defaultSlotLinkId;
    f.chestId = row->chestLinkIds.empty() ? 0 : row->chestLinkIds.front();
    m_fishFarms.insert_or_assign(fishFarmId, std::move(f));
    addSlot(fishFarmId);
    save();
}

// Makes the number of slots match the current slot step, growing with empty records or cutting
// from the end. As fish sit at the front, going from 6 slots to 5 with 4 fish loses nothing, while
// going to 3 drops the fourth fish.
void UserFishFarmDB::addSlot(int fishFarmId) {
    FishFarm* f = farm(fishFarmId);
    if (!f) return;
    const FishFarmSlotRow* row = slotRow(f->slotId);
    // A negative count is raised to 0 first, since as a size_t it would become enormous.
    const size_t n = row ? static_cast<size_t>(std::max(row->slotCount, 0)) : 0;
    if (f->slots.size() > n) {
        for (size_t i = n; i < f->slots.size(); ++i)
            if (f->slots[i].fishId > 0)
                TLib::Console::warning("[FishFarmDB] aquarium {0} has {1} slots now; fish {2} of slot {3} is dropped",
                                       fishFarmId, n, f->slots[i].fishId, i + 1);
        f->slots.resize(n);
    }
    while (f->slots.size() < n) f->slots.emplace_back();
}

// The pointer goes into the slot vector, so use it before anything resizes or sorts the slots.
UserFishFarmDB::Slot* UserFishFarmDB::getEmptySlot(int fishFarmId) {
    FishFarm* f = farm(fishFarmId);
    if (!f) return nullptr;
    for (Slot& slot : f->slots)
        if (slot.fishId == 0) return &slot;
    return nullptr;
}

// Without a startTime the fish is placed at rest, with no works, until reviveAll feeds it. With
// one, the production period runs from that time.
bool UserFishFarmDB::addFish(int fishFarmId, int fishId, std::optional<DateTime> startTime) {
    if (!fishRow(fishId)) {
        TLib::Console::warning("[FishFarmDB] fish {0} is not in the Fish table; not placed", fishId);
        return false;
    }
    // The slot is found before a uid is drawn, so a refusal for lack of room takes nothing from
    // the pool.
    Slot* slot = getEmptySlot(fishFarmId);
    if (!slot) return false;
    const int uid = takeUid();
    if (uid == 0) {
        TLib::Console::warning("[FishFarmDB] all {0} fish uids are in use; fish {1} is not placed", PoolSize, fishId);
        return false;
    }
    *slot = Slot{};
    slot->uid = uid;
    slot->fishId = fishId;
    if (startTime) {
        startHeartHoldingScheduler(fishFarmId, uid, fishId, *startTime);
        // Hearts count from the placement: a moved fish was credited in its old aquarium.
        startHeartCollectScheduler(fishFarmId, uid, fishId, Clock::now());
    }
    save();
    return true;
}

void UserFishFarmDB::removeFish(int fishFarmId, int uid) {
    // With uid 0, slotOf would pick an empty slot, and the 0 would then be put into the pool as if
    // it were free.
    if (uid <= 0) return;
    Slot* slot = slotOf(fishFarmId, uid);
    if (!slot) return;
    // The collect work stays listed. At its next reach onHeartCollect finds no slot with this uid
    // and ends it, or takeUid removes it if the uid is handed out sooner.
    if (GameSchedulerManager* s = scheduler()) s->RemoveScheduleWork(eScheduler::HeartHoldingTime, uid);
    m_uidPool.push_back(uid);
    // The whole record goes: a later fish in this slot starts clean.
    *slot = Slot{};
    // Closes the gap. The slot pointer may refer to another fish after this and must not be used
    // again.
    sortSlot(fishFarmId);
    save();
}

// Turns fish A, empty, fish B into A, B, empty, keeping the order of the fish. Slot pointers and
// indexes taken before the call may refer to other records afterwards.
void UserFishFarmDB::sortSlot(int fishFarmId) {
    FishFarm* f = farm(fishFarmId);
    if (!f) return;
    // Whole records move, so a fish keeps its own times.
    std::stable_partition(f->slots.begin(), f->slots.end(), [](const Slot& s) { return s.fishId > 0; });
    // Resets the tail, so that an empty slot carries no old uid or times.
    for (Slot& slot : f->slots)
        if (slot.fishId <= 0) slot = Slot{};
}

// Moves a fish by removing it and placing it again under a newly drawn uid, with the start of its
// production carried over. The checks come first, because after removeFish the old record is gone.
bool UserFishFarmDB::moveFish(int from, int to, int fishId, int uid) {
    const Slot* slot = uid > 0 ? getSlot(from, uid) : nullptr;
    // Refused rather than lose the fish or make one up.
    if (!slot || slot->fishId != fishId || !fishRow(fishId)) return false;
    // Within one aquarium the fish frees its own slot, so room is only needed when it goes to
    // another.
    if (from != to && !getSlot(to, 0)) return false;
    std::optional<DateTime> start;
    // Read before removeFish takes the holding work away. A production that has ended leaves no
    // start, so the fish arrives resting.
    if (ScheduleWork* holding = work(eScheduler::HeartHoldingTime, uid); holding && !holding->IsEnd())
        start = holding->StartTime();
    // Removing first also returns the uid to the pool, so addFish is sure to find one there.
    removeFish(from, uid);
    addFish(to, fishId, start);
    // The new holding work has the old start and must be brought up to the clock.
    syncScheduler();
    return true;
}

void UserFishFarmDB::upgradeSlot(int fishFarmId) {
    FishFarm* f = farm(fishFarmId);
    const FishFarmSlotRow* row = f ? slotRow(f->slotId) : nullptr;
    if (!row || row->nextId <= 0) return;
    // Checked before slotId changes: for a step without a row addSlot would count 0 slots and cut
    // them all.
    if (!slotRow(row->nextId)) {
        TLib::Console::warning("[FishFarmDB] slot step {0} is not in the FishFarmSlot table; aquarium {1} stays",
                               row->nextId, fishFarmId);
        return;
    }
    f->slotId = row->nextId;
    addSlot(fishFarmId);
    save();
    FirebaseAnalytics::logEvent("EventFishFarm_" + std::to_string(fishFarmId), "FishFarmSlot",
                                "Id_" + std::to_string(f->slotId));
}

// Feeds an aquarium: each fish with a uid gets a full production period from now, and the feeding
// cool-down starts. A listed holding work is reset, while a fish without one gets both works anew.
void UserFishFarmDB::reviveAll(int fishFarmId) {
    FishFarm* f = farm(fishFarmId);
    GameSchedulerManager* s = scheduler();
    if (!f || !s) return;
    const DateTime now = Clock::now();
    for (size_t i = 0; i < f->slots.size(); ++i) {
        const int uid = f->slots[i].uid;
        const int fishId = f->slots[i].fishId;
        if (fishId <= 0 || uid <= 0) continue;
        if (ScheduleWork* holding = s->GetScheduleWork(eScheduler::HeartHoldingTime, uid)) {
            holding->Reset();
            // Kept in the file, so that the feeding survives a restart.
            f->slots[i].startHoldingTime = now;
            // Only a collection that has ended is replaced; one still running goes on under its
            // existing work.
            dropEnded(eScheduler::HeartCollectTime, uid);
            if (!s->GetScheduleWork(eScheduler::HeartCollectTime, uid))
                startHeartCollectScheduler(fishFarmId, uid, fishId, now);
        } else {
            startHeartHoldingScheduler(fishFarmId, uid, fishId, now);
            startHeartCollectScheduler(fishFarmId, uid, fishId, now);
        }
    }
    startFeedScheduler(fishFarmId, now);
    s->SyncSchedulerTimes(eScheduler::HeartCollectTime, now);
    save();
}

// Adds hearts up to what the chest needs: with 95 held, 100 needed and 10 more, the result is 100
// and the other 5 are lost. If the chest has no row, the count becomes 0. Nothing is saved here,
// so the new count reaches the file with the next save.
void UserFishFarmDB::collectHeart(int fishFarmId, int /*slotUID*/, int heart) {
    FishFarm* f = farm(fishFarmId);
    if (!f) return;
    const FishFarmChestRow* chest = chestRow(f->chestId);
    const int need = chest ? chest->needHeart : 0;
    f->heart = std::clamp(f->heart + heart, 0, std::max(need, 0));
}

// Does not test the heart count itself, so canChestOpen has to be asked beforehand.
void UserFishFarmDB::openChest(int fishFarmId) {
    FishFarm* f = farm(fishFarmId);
    const FishFarmRow* row = farmRow(fishFarmId);
    if (!f || !row) return;
    f->chestId = row->getNextChestId(f->chestId);
    f->heart = 0;
    save();
    FirebaseAnalytics::logEvent("EventFishFarm_" + std::to_string(fishFarmId), "FishFarmChestOpen",
                                "Index_" + std::to_string(row->getNextChestIndex(f->chestId)));
}

// Brings the works up to the clock while the game runs. Collections go before the holding works,
// so that hearts are credited while a production ending in this pass is still listed.
void UserFishFarmDB::syncScheduler() {
    GameSchedulerManager* s = scheduler();
    if (!s) return;
    const DateTime now = Clock::now();
    for (auto& [id, f] : m_fishFarms) {
        s->SyncScheduleWork(eScheduler::AdsFeed, id);
        s->SyncScheduleTime(eScheduler::AdsFeed, id);
        for (size_t i = 0; i < f.slots.size(); ++i) {
            const int uid = f.slots[i].uid;
            if (uid <= 0 || f.slots[i].fishId <= 0) continue;
            ScheduleWork* collect = s->GetScheduleWork(eScheduler::HeartCollectTime, uid);
            if (!collect || collect->IsEnd()) continue;
            // Up to the production end, also when the period ended (and its
            // work went) while the collection was paused.
            const std::optional<DateTime> end = productionEnd(f.slots[i]);
            const DateTime syncTime = end && *end < now ? *end : now;
            // Intervals are paid up to syncTime, then the base moves to now, so a later pass does
            // not count the same time again.
            collect->SyncWork(syncTime);
            collect->SyncTime(now);
        }
    }
    // Each production on its own start: the callback once when its period
    // is over, then the work ends. One that ended already is not told again.
    if (Scheduler* holding = s->GetScheduler(eScheduler::HeartHoldingTime)) {
        // Walks by index and reads the size on each turn, so a callback that changes the list
        // leaves no stale iterator behind.
        for (size_t i = 0; i < holding->GetScheduleEnumerator().size(); ++i) {
            ScheduleWork* w = holding->GetScheduleEnumerator()[i].work.get();
            if (!w || w->IsEnd()) continue;
            w->SyncWork();
            w->SyncTime(w->StartTime());
        }
    }
}

// ---- works ------------------------------------------------------------------

void UserFishFarmDB::startFeedScheduler(int fishFarmId, DateTime startTime) {
    GameSchedulerManager* s = scheduler();
    const FishFarmRow* row = farmRow(fishFarmId);
    if (!s || !row) return;
    dropEnded(eScheduler::AdsFeed, fishFarmId);
    s->CreateScheduler(
        eScheduler::AdsFeed, fishFarmId, startTime, TimeSpan::fromSeconds(row->feedTime), [](int) {}, false);
    if (FishFarm* f = farm(fishFarmId)) f->feedStartCoolTime = startTime;
}

// The slot must already carry the uid, which is why addFish fills the record first; otherwise
// nothing is started.
void UserFishFarmDB::startHeartHoldingScheduler(int fishFarmId, int uid, int fishId, DateTime startTime) {
    Slot* slot = uid > 0 ? slotOf(fishFarmId, uid) : nullptr;
    const FishRow* fish = fishRow(fishId);
    GameSchedulerManager* s = scheduler();
    if (!slot || !fish || !s) return;
    // Stored for the next load and for productionEnd, which falls back on it once the work has
    // gone.
    slot->startHoldingTime = startTime;
    dropEnded(eScheduler::HeartHoldingTime, uid);
    std::weak_ptr<UserFishFarmDB*> self = m_self;
    s->CreateScheduler(
        eScheduler::HeartHoldingTime, uid, startTime, TimeSpan::fromSeconds(fish->heartCoolTime),
        [self, uid, fishId](int) {
            if (auto db = self.lock()) (*db)->onHeartHolding(uid, fishId);
        },
        false);
}

// Creates the repeating work, as opposed to the single period of the holding work. Its callback
// receives the number of intervals reached, which can be more than one after a catch-up.
void UserFishFarmDB::startHeartCollectScheduler(int fishFarmId, int uid, int fishId, DateTime startTime) {
    Slot* slot = uid > 0 ? slotOf(fishFarmId, uid) : nullptr;
    const FishRow* fish = fishRow(fishId);
    GameSchedulerManager* s = scheduler();
    if (!slot || !fish || !s) return;
    // The flag has to be cleared, or the next load would skip this fish and rebuild no works for
    // it.
    slot->isCollectDone = false;
    dropEnded(eScheduler::HeartCollectTime, uid);
    std::weak_ptr<UserFishFarmDB*> self = m_self;
    s->CreateScheduler(
        eScheduler::HeartCollectTime, uid, startTime, TimeSpan::fromSeconds(fish->heartIntervalTime),
        [self, fishFarmId, uid, fishId](int count) {
            if (auto db = self.lock()) (*db)->onHeartCollect(fishFarmId, uid, fishId, count);
        },
        true);
}

// Only refreshes the slot's display. The record is marked as done in onHeartCollect, when the
// collection reaches its next interval.
void UserFishFarmDB::onHeartHolding(int uid, int fishId) {
    GameMsgManager::send<MsgUIRefreshFishFarmSlot>(uid);
    TLib::Console::trace("fishId : {0}, fishUID : {1} , FishEnd", fishId, uid);
}

// A listed holding work knows its own reach time and goes first. Without one the end is the stored
// start plus heartCoolTime, and there is none if the fish has no row.
std::optional<DateTime> UserFishFarmDB::productionEnd(const Slot& slot) const {
    if (ScheduleWork* holding = work(eScheduler::HeartHoldingTime, slot.uid)) return holding->ReachTime();
    const FishRow* fish = fishRow(slot.fishId);
    if (!fish) return std::nullopt;
    return slot.startHoldingTime.add(TimeSpan::fromSeconds(fish->heartCoolTime));
}

// Pays count intervals of hearts, or ends the collection when the fish has gone or its production
// is over.
void UserFishFarmDB::onHeartCollect(int fishFarmId, int uid, int fishId, int count) {
    ScheduleWork* collect = work(eScheduler::HeartCollectTime, uid);
    // Looked up by uid: slot records move when the slots are packed.
    Slot* slot = slotOf(fishFarmId, uid);
    if (!slot || slot->fishId != fishId) {
        // The fish has gone; its collection ends here.
        if (collect) collect->setIsEnd(true);
        return;
    }
    const FishRow* fish = fishRow(fishId);
    const int heart = fish ? fish->heart : 0;
    // A holding work that ended in this pass is still listed: the reach
    // that coincides with the production end counts in full.
    if (work(eScheduler::HeartHoldingTime, uid)) {
        collectHeart(fishFarmId, uid, count * heart);
        return;
    }
    // The production is over and its work has gone. Intervals that ended
    // before it still count (a collection paused across the end is credited
    // when it catches up).
    if (collect) {
        const std::optional<DateTime> end = productionEnd(*slot);
        // With 30-second intervals from 0, an end at 100 and a catch-up at 150, count is 5 but
        // only 3 intervals lie before the end, so 3 are paid. The minimum keeps the payment from
        // exceeding what this call reported.
        const int within = end ? std::min(count, collect->CalcSyncWork(*end)) : 0;
        if (within > 0) collectHeart(fishFarmId, uid, within * heart);
        collect->setIsEnd(true);
    }
    // Tells the next load not to rebuild works for this fish; feeding clears it again through
    // startHeartCollectScheduler.
    slot->isCollectDone = true;
}
