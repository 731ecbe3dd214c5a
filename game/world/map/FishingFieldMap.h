#pragma once
// The sea of the map the player sailed to, holding its fish, chests and
// pick-up items as children. Its template places them; it indexes them by
// uid, keeps hidden what still waits to come back, and shows the map's
// background (a template of its own) under itself.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "game/world/map/FieldMap.h"

class ChestObject;
class Fish;
class ItemObject;

class FishingFieldMap : public FieldMap {
public:
    using FieldMap::Dispose;
    void initialize() override;
    void updateMap() override;
    virtual void setFieldBg(const std::string& path);

    // The Map row this sea is of; the respawn works are keyed by it.
    int mapId() const { return m_mapId; }
    void setMapId(int mapId) { m_mapId = mapId; }

    // The fish (chest, item) with that uid, hidden or shown; null when there is none.
    Fish* getFish(int uid) const;
    ChestObject* getChest(int uid) const;
    ItemObject* getItem(int uid) const;

    engine::Entity* fieldBg() const { return m_fieldBg.get(); }
    bool isInitialized() const { return m_initialized; }
    int updates() const { return m_updates; }

    // The background's parts living in the camera's parallax layers.
    const std::vector<engine::Ref<engine::Entity>>& bgParts() const { return m_bgParts; }
    void onDestroy() override;

protected:
    void Dispose(bool disposing) override;

private:
    void releaseBgParts();
    std::vector<engine::Ref<engine::Entity>> m_bgParts;
    engine::Ref<engine::Entity> m_fieldBg;
    int m_mapId = 0;
    engine::OrderedMap<int, engine::Ref<Fish>> m_fishes;
    engine::OrderedMap<int, engine::Ref<ChestObject>> m_chests;
    engine::OrderedMap<int, engine::Ref<ItemObject>> m_itemObjects;
    bool m_initialized = false;
    int m_updates = 0;
};
