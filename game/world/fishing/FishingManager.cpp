/*
 * Owns the making, removal and ticking of the player rig. Creation happens once, refreshMoveEnd()
 * passes the rig its two movement limits, and both tick methods remember the last frame or step
 * they ran, so repeated calls do nothing.
 */
#include "game/world/fishing/FishingManager.h"

#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/world/map/MapManager.h"

void FishingManager::createPlayer() {
    if (m_player) {
        TLib::Console::trace("Player is instantiated");
        return;
    }
    m_player = ResourceManager::instance()->instantiate<Player>("Player/Player", entity());
    if (m_player) m_player->initialize(this);
}

void FishingManager::removePlayer() {
    Player* p = m_player.get();
    if (!p) return;
    p->Dispose();
    engine::destroy(p->entity());
}

void FishingManager::refreshMoveEnd() {
    // Counted before the player check, so requests made without a rig count too.
    ++m_refreshMoveEndCount;
    Player* p = m_player.get();
    if (!p) return;
    // The boat limit comes from the status data, the map limit from the current map's row; a
    // missing source leaves its limit unchanged.
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) p->setBoatMoveEndPosX(status->boatMove());
    const int mapId = MapManager::isInstantiated() ? MapManager::instance()->curMapId() : 0;
    if (mapId > 0)
        if (const MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, mapId))
            p->setMapMoveEndPosX(row->moveEnd);
}

void FishingManager::update() {
    if (m_lastFrame == engine::Time::frameCount()) return;
    m_lastFrame = engine::Time::frameCount();
    if (Player* p = m_player.get()) p->update();
}

void FishingManager::fixedUpdate() {
    const double t = engine::Time::fixedTime();
    // The stored time starts at -1, so a first step at time 0 still runs.
    if (t == m_lastFixedTime) return;
    m_lastFixedTime = t;
    if (Player* p = m_player.get()) p->fixedUpdate();
}
