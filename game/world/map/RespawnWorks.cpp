/*
 * Packs a map id and an object uid into one scheduler key and unpacks it when the wait ends. The
 * scheduled callback holds only the kind and the key, so respawn() looks the map and the object up
 * afresh and does nothing when either is gone.
 */
#include "game/world/map/RespawnWorks.h"

#include <limits>

#include "engine/time/Clock.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/MapManager.h"

namespace RespawnWorks {

namespace {
// One below the quotient, so that adding the largest uid cannot overflow: 2147483647 / 100000 - 1
// = 21473, and 21473 * 100000 + 99999 = 2147399999 still fits an int.
constexpr int kMaxMapId = std::numeric_limits<int>::max() / kUidsPerMap - 1;

// A fishing map exists only while the play scene runs.
FishingFieldMap* currentFishingFieldMap() {
    if (!MapManager::isInstantiated()) return nullptr;
    return MapManager::instance()->fishingFieldMap();
}
}  // namespace

int key(int mapId, int uid) {
    if (uid < 0 || uid >= kUidsPerMap || mapId <= 0 || mapId > kMaxMapId) return uid;
    // Chest 5 on map 3 becomes 300005, from which mapIdOf() gets 3 and uidOf() gets 5.
    return mapId * kUidsPerMap + uid;
}

int mapIdOf(int key) { return key >= 0 ? key / kUidsPerMap : 0; }

int uidOf(int key) { return key >= 0 ? key % kUidsPerMap : key; }

void reserve(eScheduler kind, int mapId, int uid, float seconds) {
    if (!GameSchedulerManager::isInstantiated()) return;
    const int k = key(mapId, uid);
    GameSchedulerManager::instance()->CreateScheduler(
        kind, k, engine::Clock::now(), engine::TimeSpan::fromSeconds(seconds), [kind, k](int) { respawn(kind, k); },
        false);
}

bool isPending(eScheduler kind, int mapId, int uid) {
    if (!GameSchedulerManager::isInstantiated()) return false;
    const GameSchedulerManager* works = GameSchedulerManager::instance();
    // The second lookup finds works under a key without a map part: for uid 5 on map 3 it tries
    // 300005, then 5.
    return works->GetScheduleWork(kind, key(mapId, uid)) || works->GetScheduleWork(kind, key(0, uid));
}

void respawn(eScheduler kind, int key) {
    FishingFieldMap* map = currentFishingFieldMap();
    if (!map) return;
    const int mapId = mapIdOf(key);
    // Map part 0 matches whichever map is current.
    if (mapId != 0 && mapId != map->mapId()) return;
    const int uid = uidOf(key);
    switch (kind) {
        case eScheduler::RespawnFish:
            if (Fish* fish = map->getFish(uid)) fish->respawn();
            break;
        case eScheduler::RespawnChest:
            if (ChestObject* chest = map->getChest(uid)) chest->respawn();
            break;
        case eScheduler::RespawnItem:
            if (ItemObject* item = map->getItem(uid)) item->respawn();
            break;
        default: break;
    }
}

}  // namespace RespawnWorks
