/*
 * Keeps a record per boat and turns a build into a timed work on the game's scheduler. startWork
 * stores the start time and registers a callback that leads to acquire, which clears the start and
 * marks the boat as owned. On loading, constructorArray has to clear out unknown ids before
 * initializeDone restarts the unfinished builds through the same startWork. Changes of boat or
 * ownership recalculate the player's status and send refresh messages before saving.
 */
#include "game/data/db/UserBoatDB.h"

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/tables/BoatTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgChangeBoat.h"
#include "game/flow/msg/MsgRefreshMoveEnd.h"
#include "game/flow/msg/MsgUIRefreshBoat.h"
#include "game/flow/msg/MsgUIRefreshCarry.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/data/schedule/SavedTime.h"

namespace {

// The game's scheduler, started before the databases; tools and the
// shutdown save and load without one, and a scheduler made here would have
// no routine to run the builds.
GameSchedulerManager* liveScheduler() {
    return GameSchedulerManager::isInstantiated() ? GameSchedulerManager::instance() : nullptr;
}

// Does nothing while the status database is not available, so boats can change without it.
void calculateStatus() {
    if (UserStatusDB* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->calculate();
}

}  // namespace

const engine::json::Schema<UserBoatDB::Boat>& UserBoatDB::Boat::schema() {
    static const auto s =
        engine::json::Schema<Boat>().field("workTime", &Boat::workTime).field("acquired", &Boat::acquired);
    return s;
}

const engine::json::Schema<UserBoatDB>& UserBoatDB::schema() {
    static const auto s = engine::json::Schema<UserBoatDB>()
                              .base(UserDatabase::schema())
                              .field("equipId", &UserBoatDB::m_equipId)
                              .field("boats", &UserBoatDB::m_boats);
    return s;
}

void UserBoatDB::constructorArray() {
    // With no tables loaded every boat would look unknown and be dropped, so the records stay as
    // they are.
    if (!GameTableManager::instance()->isLoaded()) return;
    for (auto it = m_boats.begin(); it != m_boats.end();) {
        if (GameTableManager::instance()->findRow<BoatRow>(eTable::Boat, it->first)) {
            ++it;
            continue;
        }
        TLib::Console::warning("UserBoatDB: boat {0} is not in the tables, dropped", it->first);
        // erase returns the following element, which is why the loop header does not advance the
        // iterator itself.
        it = m_boats.erase(it);
    }
    // An id of 0 means no boat is in use and needs no row.
    if (m_equipId > 0 && !GameTableManager::instance()->findRow<BoatRow>(eTable::Boat, m_equipId)) {
        TLib::Console::warning("UserBoatDB: equipped boat {0} is not in the tables, unequipped", m_equipId);
        m_equipId = 0;
    }
}

void UserBoatDB::initializeDone() {
    // Without a scheduler the builds keep their start times for the next load.
    GameSchedulerManager* scheduler = liveScheduler();
    if (!scheduler) return;
    // A copy: a build that finished while the game was closed changes its record.
    const auto boats = m_boats;
    for (const auto& [id, boat] : boats) {
        // Finished boats, and records without a start time, have no build to resume.
        if (boat.acquired || !boat.workTime) continue;
        const BoatRow* row = GameTableManager::instance()->findRow<BoatRow>(eTable::Boat, id);
        if (!row) continue;
        // The start used from here on is the one restartFrom returns, which need not be the saved
        // one; an empty result means the build cannot be resumed.
        const auto start =
            SavedTime::restartFrom(*boat.workTime, engine::TimeSpan::fromSeconds(row->workTime), "UserBoatDB", id);
        if (!start) {
            m_boats[id].workTime.reset();  // the build is dropped: it can be started again
            continue;
        }
        // The work must exist before the two sync calls, which look it up by its kind and boat id.
        // Syncing can complete it at once, which runs acquire inside this loop.
        startWork(id, *start);
        scheduler->SyncScheduleWork(eScheduler::BuildBoat, id);
        scheduler->SyncScheduleTime(eScheduler::BuildBoat, id);
    }
}

void UserBoatDB::startWork(int boatId, engine::DateTime startTime) {
    const BoatRow* row = GameTableManager::instance()->findRow<BoatRow>(eTable::Boat, boatId);
    if (!row) {
        TLib::Console::warning("UserBoatDB: boat {0} is not in the tables, not built", boatId);
        return;
    }
    // Checked first because addBoat overwrites: calling it for a known boat would wipe its record.
    if (!m_boats.count(boatId)) addBoat(boatId);
    std::weak_ptr<int> alive = m_alive;
    // Without a scheduler only the start is kept: the next load starts the build.
    if (GameSchedulerManager* scheduler = liveScheduler())
        scheduler->CreateScheduler(
            eScheduler::BuildBoat, row->id, startTime, engine::TimeSpan::fromSeconds(row->workTime),
            [this, alive, boatId](int) {
                // The token is tested before anything touches this, because the scheduler may hold
                // the callback longer than the database exists.
                if (!alive.expired()) acquire(boatId);
            },
            false);
    // The start is written with or without a scheduler, and saving it is what lets initializeDone
    // pick the build up again.
    m_boats[boatId].workTime = startTime;
    save();
}

void UserBoatDB::addBoat(int boatId) { m_boats[boatId] = Boat{}; }

// Also works for a boat that was never under construction: a missing record is created first.
void UserBoatDB::acquire(int boatId) {
    if (!m_boats.count(boatId)) addBoat(boatId);
    Boat& boat = m_boats[boatId];
    // Clearing the start along with setting acquired leaves no build for the next load to resume.
    boat.workTime.reset();
    boat.acquired = true;
    GameMsgManager::send<MsgUIRefreshBoat>();
    // Follows the change to the record, so a calculation that reads the boats finds this one
    // acquired.
    calculateStatus();
    UIMarkerManager::apply(eMarkerType::MarinaAll);
    UIMarkerManager::apply(eMarkerType::MarinaBoats);
    save();
}

bool UserBoatDB::isAcquired(int boatId) const {
    auto it = m_boats.find(boatId);
    // A boat still being built has a record too, so finding one is not enough.
    return it != m_boats.end() && it->second.acquired;
}

void UserBoatDB::equip(int tableId) {
    // Ids of 0 or less are ignored, so this cannot be used to put the current boat away.
    if (tableId <= 0) return;
    if (!GameTableManager::instance()->findRow<BoatRow>(eTable::Boat, tableId)) {
        TLib::Console::warning("UserBoatDB: boat {0} is not in the tables, not equipped", tableId);
        return;
    }
    // Set before the status calculation and the messages, so that receivers asking for equipId get
    // the new boat.
    m_equipId = tableId;
    calculateStatus();
    GameMsgManager::send<MsgUIRefreshBoat>();
    GameMsgManager::send<MsgRefreshMoveEnd>();
    GameMsgManager::send<MsgUIRefreshCarry>();
    GameMsgManager::send<MsgChangeBoat>();
    save();
}
