/*
 * Creates, swaps and drives the field maps. The island map is looked up among existing objects,
 * while the fishing and aquarium maps are instantiated under this manager's entity from the
 * resource id in their table row. A swap destroys the old map before the new row is looked up, so
 * an unknown id or a failed instantiation leaves no map of that kind.
 */
#include "game/world/map/MapManager.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eCommon.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"

namespace {
PlayScene* currentPlayScene() {
    return GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
}
}  // namespace

void MapManager::setMapFocus(eMapFocus focus) {
    // Setting the same focus twice leaves the previous one alone: from Land, setting another focus
    // two times still gives Land as previous.
    if (focus != m_mapFocus) m_prevMapFocus = m_mapFocus;
    m_mapFocus = focus;
}

void MapManager::setLandFieldMap() {
    // The reference is set only once a map was found, so a call that came too early can be
    // repeated, and later calls do nothing.
    if (m_landFieldMap) return;
    PlayScene* play = currentPlayScene();
    if (!play) return;
    if (CameraController* camera = play->cameraController()) {
        const int resId = GameTableManager::instance()->getCommonIntValue(eCommon::LandParallaxDataResId);
        camera->loadParallaxData(ResourceManager::pathOf(resId));
    }
    LandFieldMap* land = engine::findObjectOfType<LandFieldMap>();
    if (!land) {
        TLib::Console::error("Not found LandFieldMap");
        return;
    }
    m_landFieldMap = land;
    land->initialize();
}

void MapManager::setFishingMap(int mapId) {
    if (m_fishingFieldMap) {
        m_fishingFieldMap->Dispose();
        m_fishingFieldMap.reset();
    }
    MapRow* row = GameTableManager::instance()->findRow<MapRow>(eTable::Map, mapId);
    if (!row) return;
    if (PlayScene* play = currentPlayScene())
        if (CameraController* camera = play->cameraController())
            camera->loadParallaxData(ResourceManager::pathOf(row->parallaxResId));
    FishingFieldMap* map = ResourceManager::instance()->instantiate<FishingFieldMap>(row->fishMapResId, entity());
    if (!map) return;
    // Stored before initialize(), so code reached from there already gets the new map from
    // fishingFieldMap().
    m_fishingFieldMap = map;
    // RespawnWorks compares this id with the map part of a work's key, so it must be the Map row's
    // id.
    map->setMapId(mapId);
    map->initialize();
    map->setFieldBg(ResourceManager::pathOf(row->bgMapResId));
}

void MapManager::setFishFarm(int fishFarmId) {
    // Opening an aquarium also destroys the fishing map; setFishingMap() does not touch the
    // aquarium map in return.
    if (m_fishingFieldMap) {
        m_fishingFieldMap->Dispose();
        m_fishingFieldMap.reset();
    }
    if (m_fishFarmFieldMap) {
        m_fishFarmFieldMap->Dispose();
        m_fishFarmFieldMap.reset();
    }
    FishFarmRow* row = GameTableManager::instance()->findRow<FishFarmRow>(eTable::FishFarm, fishFarmId);
    if (!row) return;
    FishFarmFieldMap* map = ResourceManager::instance()->instantiate<FishFarmFieldMap>(row->mapResId, entity());
    if (!map) return;
    m_fishFarmFieldMap = map;
    map->initialize();
    map->setMap(fishFarmId);
}

void MapManager::removeFishFarmFish(int slotUID) {
    if (m_fishFarmFieldMap) m_fishFarmFieldMap->removeFish(slotUID);
}

void MapManager::Dispose() {
    // Only the reference is dropped, since this manager did not create the island map. The focus
    // values and the current map id keep their values through Dispose().
    m_landFieldMap.reset();
    if (m_fishingFieldMap) m_fishingFieldMap->Dispose();
    m_fishingFieldMap.reset();
    if (m_fishFarmFieldMap) m_fishFarmFieldMap->Dispose();
    m_fishFarmFieldMap.reset();
}

void MapManager::update() {
    if (m_landFieldMap) m_landFieldMap->updateMap();
    if (m_fishingFieldMap) m_fishingFieldMap->updateMap();
    if (m_fishFarmFieldMap) m_fishFarmFieldMap->updateMap();
}

void MapManager::lateUpdate() {
    if (m_landFieldMap) m_landFieldMap->lateUpdateMap();
    if (m_fishingFieldMap) m_fishingFieldMap->lateUpdateMap();
    if (m_fishFarmFieldMap) m_fishFarmFieldMap->lateUpdateMap();
}
