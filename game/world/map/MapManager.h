#pragma once
// The map singleton, kept across scene loads. The field maps themselves come
// with the world; so far it holds the fishing field map currently set up.
#include "engine/core/Object.h"
#include "framework/core/base/ComponentSingleton.h"
#include "game/world/map/FishingFieldMap.h"

class MapManager : public TLib::ComponentSingleton<MapManager> {
public:
    // The fishing field map currently set up, or null.
    FishingFieldMap* fishingFieldMap() const { return m_fishingFieldMap.get(); }
    void setFishingFieldMap(FishingFieldMap* map) { m_fishingFieldMap = map; }

private:
    // A handle: the field map goes with its scene.
    engine::Ref<FishingFieldMap> m_fishingFieldMap;
};
