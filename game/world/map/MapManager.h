#pragma once
// The map singleton, kept across scene loads. The field maps themselves come
// with the world; so far it holds the island's field map and the fishing field map
// currently set up.
#include "engine/core/Object.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/LandFieldMap.h"

class MapManager : public TLib::ComponentSingleton<MapManager> {
public:
    // The fishing field map currently set up, or null.
    FishingFieldMap* fishingFieldMap() const { return m_fishingFieldMap.get(); }
    void setFishingFieldMap(FishingFieldMap* map) { m_fishingFieldMap = map; }
    // The island's field map, or null.
    LandFieldMap* landFieldMap() const { return m_landFieldMap.get(); }
    void setLandFieldMap(LandFieldMap* map) { m_landFieldMap = map; }

private:
    // A handle: the field map goes with its scene.
    engine::Ref<FishingFieldMap> m_fishingFieldMap;
    engine::Ref<LandFieldMap> m_landFieldMap;
};
