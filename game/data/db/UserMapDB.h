#pragma once
// The fishing maps the player holds and has entered, and the chests and
// pick-up items at sea that are waiting to come back. The waits are timed
// works of the scheduler; this database copies them into its file at every
// save and re-creates them when it loads.
#include <map>

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "game/data/save/UserDatabase.h"

class UserMapDB : public UserDatabase {
public:
    struct Map {
        bool isEntry = false;  // entered at least once
        static const engine::json::Schema<Map>& schema();
    };
    struct MapObject {
        engine::DateTime startTime;  // when the chest or item was taken
        engine::TimeSpan duration;  // its respawn time
        static const engine::json::Schema<MapObject>& schema();
    };

    // Pending respawns by their work key (map and uid, RespawnWorks), as of
    // the last save or load.
    const std::map<int, MapObject>& mapItems() const { return m_mapItems; }
    const std::map<int, MapObject>& mapChests() const { return m_mapChests; }
    // Held maps by Map row id.
    const std::map<int, Map>& maps() const { return m_maps; }

    // Drops maps the tables no longer have; a game without maps holds the
    // starting map, entered.
    void constructorArray() override;
    // Re-creates the pending respawns; chests whose time passed while the
    // game was closed come back now.
    void initializeDone() override;
    // Snapshots the respawn works of the scheduler, then writes the file.
    void save() override;

    void acquire(int mapId);
    bool isAcquired(int mapId) const;
    void entry(int mapId);
    bool isEntry(int mapId) const;

    // Brings the chest and item respawns up to the clock; the game calls it
    // when it returns from the background.
    static void syncRespawns();

    static const engine::json::Schema<UserMapDB>& schema();

private:
    std::map<int, MapObject> m_mapItems;
    std::map<int, MapObject> m_mapChests;
    std::map<int, Map> m_maps;
};
