#pragma once
// The field maps, kept across scene loads: the island map of the play
// scene, at most one fishing map (the sea the player sailed to) and at most
// one aquarium map. It makes and destroys the fishing and aquarium maps,
// drives every existing map each frame and late frame (island, fishing,
// aquarium, in that order), and remembers what the player looks at and which
// fishing map is current.
#include "engine/core/Object.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/data/keys/eMapFocus.h"
#include "game/world/map/FishFarmFieldMap.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/LandFieldMap.h"

class MapManager : public TLib::ComponentSingleton<MapManager> {
public:
    void update() override;
    void lateUpdate() override;

    eMapFocus mapFocus() const { return m_mapFocus; }
    // Keeps the old focus in prevMapFocus only when it changes.
    void setMapFocus(eMapFocus focus);
    eMapFocus prevMapFocus() const { return m_prevMapFocus; }
    void setPrevMapFocus(eMapFocus focus) { m_prevMapFocus = focus; }
    int curMapId() const { return m_curMapId; }
    void setCurMapId(int id) { m_curMapId = id; }

    LandFieldMap* landFieldMap() const { return m_landFieldMap.get(); }
    FishingFieldMap* fishingFieldMap() const { return m_fishingFieldMap.get(); }
    FishFarmFieldMap* fishFarmFieldMap() const { return m_fishFarmFieldMap.get(); }

    // Finds and sets up the island map of the play scene, once.
    void setLandFieldMap();
    // Replaces the fishing map with the one of the Map row.
    void setFishingMap(int mapId);
    // Replaces the aquarium map with the one of the FishFarm row.
    void setFishFarm(int fishFarmId);
    void removeFishFarmFish(int slotUID);
    // Forgets the island map and destroys the fishing and aquarium maps.
    void Dispose();

    // Puts a fishing map in place as it is (tests of what reads it).
    void setFishingFieldMap(FishingFieldMap* map) { m_fishingFieldMap = map; }

private:
    engine::Ref<LandFieldMap> m_landFieldMap;
    engine::Ref<FishingFieldMap> m_fishingFieldMap;
    engine::Ref<FishFarmFieldMap> m_fishFarmFieldMap;
    eMapFocus m_mapFocus = eMapFocus::Land;
    eMapFocus m_prevMapFocus = eMapFocus::Land;
    int m_curMapId = 0;
};
