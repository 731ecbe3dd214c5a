#include "game/data/db/UserMapDB.h"

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/world/map/RespawnWorks.h"
#include "game/data/schedule/SavedTime.h"

namespace {

constexpr int kStartingMapId = 1;

// The game's scheduler, started before the databases; tools and the
// shutdown save and load without one, and making one here would give works
// that never run and a snapshot without the pending respawns.
GameSchedulerManager* liveScheduler() {
    return GameSchedulerManager::isInstantiated() ? GameSchedulerManager::instance() : nullptr;
}

void snapshot(GameSchedulerManager& works, eScheduler kind, std::map<int, UserMapDB::MapObject>& into) {
    into.clear();
    const Scheduler* scheduler = works.GetScheduler(kind);
    if (!scheduler) return;
    // Ended works waiting for removal are copied too.
    for (const auto& entry : scheduler->GetScheduleEnumerator())
        if (entry.work) into[entry.key] = UserMapDB::MapObject{entry.work->StartTime(), entry.work->IntervalTime()};
}

}  // namespace

const engine::json::Schema<UserMapDB::Map>& UserMapDB::Map::schema() {
    static const auto s = engine::json::Schema<Map>().field("isEntry", &Map::isEntry);
    return s;
}

const engine::json::Schema<UserMapDB::MapObject>& UserMapDB::MapObject::schema() {
    static const auto s = engine::json::Schema<MapObject>()
                              .field("startTime", &MapObject::startTime)
                              .field("duration", &MapObject::duration);
    return s;
}

const engine::json::Schema<UserMapDB>& UserMapDB::schema() {
    static const auto s = engine::json::Schema<UserMapDB>()
                              .base(UserDatabase::schema())
                              .field("mapItems", &UserMapDB::m_mapItems)
                              .field("mapChests", &UserMapDB::m_mapChests)
                              .field("maps", &UserMapDB::m_maps);
    return s;
}

void UserMapDB::constructorArray() {
    if (GameTableManager::instance()->isLoaded()) {
        for (auto it = m_maps.begin(); it != m_maps.end();) {
            if (GameTableManager::instance()->hasRow(eTable::Map, it->first)) {
                ++it;
                continue;
            }
            TLib::Console::warning("UserMapDB: map {0} is not in the tables, dropped", it->first);
            it = m_maps.erase(it);
        }
    }
    if (m_maps.empty()) m_maps[kStartingMapId] = Map{true};
}

void UserMapDB::initializeDone() {
    // Without a scheduler the respawns stay in the dictionaries, and so in the file.
    GameSchedulerManager* scheduler = liveScheduler();
    if (!scheduler) return;
    // A respawn that cannot run is dropped: the chest or item is there again.
    for (const auto& [uid, object] : m_mapChests)
        if (auto start = SavedTime::restartFrom(object.startTime, object.duration, "UserMapDB chest", uid))
            scheduler->CreateScheduler(
                eScheduler::RespawnChest, uid, *start, object.duration,
                [key = uid](int) { RespawnWorks::respawn(eScheduler::RespawnChest, key); }, false);
    for (const auto& [uid, object] : m_mapItems)
        if (auto start = SavedTime::restartFrom(object.startTime, object.duration, "UserMapDB item", uid))
            scheduler->CreateScheduler(
                eScheduler::RespawnItem, uid, *start, object.duration,
                [key = uid](int) { RespawnWorks::respawn(eScheduler::RespawnItem, key); }, false);
    // Only the chests catch up here; an item counts its full respawn time
    // from the load unless a resume brings it up to the clock first.
    scheduler->SyncSchedulerWorks(eScheduler::RespawnChest);
    scheduler->SyncSchedulerTimes(eScheduler::RespawnChest);
}

void UserMapDB::save() {
    // An unbound database writes nothing; its snapshot must not be replaced
    // while its works are still being re-created.
    // Without a scheduler there is nothing newer than the last snapshot.
    GameSchedulerManager* scheduler = isInitialized() ? liveScheduler() : nullptr;
    if (scheduler) {
        snapshot(*scheduler, eScheduler::RespawnChest, m_mapChests);
        snapshot(*scheduler, eScheduler::RespawnItem, m_mapItems);
    }
    UserDatabase::save();
}

void UserMapDB::acquire(int mapId) {
    if (m_maps.count(mapId)) return;
    if (!GameTableManager::instance()->hasRow(eTable::Map, mapId)) {
        TLib::Console::warning("UserMapDB: map {0} is not in the tables, not acquired", mapId);
        return;
    }
    m_maps[mapId] = Map{false};
    UIMarkerManager::apply(eMarkerType::QuestAll);
    save();
}

bool UserMapDB::isAcquired(int mapId) const { return m_maps.count(mapId) != 0; }

void UserMapDB::entry(int mapId) {
    auto it = m_maps.find(mapId);
    if (it == m_maps.end()) return;
    it->second.isEntry = true;
    save();
}

bool UserMapDB::isEntry(int mapId) const {
    auto it = m_maps.find(mapId);
    return it != m_maps.end() && it->second.isEntry;
}

void UserMapDB::syncRespawns() {
    GameSchedulerManager* scheduler = liveScheduler();
    if (!scheduler) return;
    scheduler->SyncSchedulerWorks(eScheduler::RespawnChest);
    scheduler->SyncSchedulerTimes(eScheduler::RespawnChest);
    scheduler->SyncSchedulerWorks(eScheduler::RespawnItem);
    scheduler->SyncSchedulerTimes(eScheduler::RespawnItem);
}
