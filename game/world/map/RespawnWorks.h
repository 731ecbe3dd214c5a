#pragma once
// The waits of fish, chests and items taken at sea before they come back.
// They are timed works of the scheduler, one kind per object kind, keyed by
// the map and the object's uid together: uids are unique only within one
// map, so chest 5 taken on one sea must not hide chest 5 of another.
//
// The key is one int (the scheduler's and the map database's key):
// mapId x kUidsPerMap + uid. A key without a map part (below kUidsPerMap,
// as saves made before the map was part of the key hold) stands for that
// uid on every map, as it always did.
#include <optional>

#include "game/data/keys/eScheduler.h"

class FishingFieldMap;

namespace RespawnWorks {

constexpr int kUidsPerMap = 100000;

// The work key of an object of that map; a uid outside [0, kUidsPerMap) or
// a map id outside the key's range has no map part.
int key(int mapId, int uid);
int mapIdOf(int key);
int uidOf(int key);

// Starts the wait of that object, unless one runs already for its key;
// when it ends the object of that map and uid shows again, if its map is
// the current one.
void reserve(eScheduler kind, int mapId, int uid, float seconds);

// Whether the object of that map and uid waits to come back.
bool isPending(eScheduler kind, int mapId, int uid);

// What the end of a wait does: the object of the key in the current fishing
// map (when it is the key's map, or the key has none) comes back.
void respawn(eScheduler kind, int key);

}  // namespace RespawnWorks
