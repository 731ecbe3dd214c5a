#pragma once
// The sea of the map the player sailed to, holding its fish, chests and
// pick-up items as children. Its template places them; it indexes them by
// uid, keeps hidden what still waits to come back, drives the fish every
// frame, shows a patrolling fish only while the camera can see it, and
// shows the map's background (a template of its own) under itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/world/VisibilityGroup.h"
#include "game/world/map/FieldMap.h"

class ChestObject;
class Fish;
class ItemObject;

// Markers that group a template's contents; no behaviour.
class FishingFieldNormalGroup : public engine::Component {};
class FishingFieldChestGroup : public engine::Component {};
class FishingFieldSummonGroup : public engine::Component {
public:
    int m_summonTableId = 0;
    int summonTableId() const { return m_summonTableId; }
};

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
    const engine::OrderedMap<int, engine::Ref<Fish>>& getFishesEnumerator() const { return m_fishes; }
    // The fish of a summon group, or null.
    const std::vector<engine::Ref<Fish>>* getSummonFishList(int summonTableId) const;
    Fish* getSummonFish(int summonTableId, int fishTableId) const;
    void setActiveSummon(int summonTableId, bool active, bool immediate);
    void setIgnoreActiveSummon(int ignoreUId, int summonTableId, bool active, bool immediate);

    engine::Entity* fieldBg() const { return m_fieldBg.get(); }
    bool isInitialized() const { return m_initialized; }
    int updates() const { return m_updates; }
    const engine::VisibilityGroup* visibilityGroup() const { return m_visibilityGroup.get(); }
    const std::vector<engine::BoundingSphere>& bounds() const { return m_bounds; }

    // The background's parts living in the camera's parallax layers.
    const std::vector<engine::Ref<engine::Entity>>& bgParts() const { return m_bgParts; }
    void onDestroy() override;

protected:
    void Dispose(bool disposing) override;

private:
    void initializeFish();
    void initializeChests();
    void initializeItems();
    void initializeVisibility();
    void onChange(const engine::VisibilityEvent& event);
    void cullFish(const engine::VisibilityEvent& event);
    void releaseBgParts();
    void releaseVisibility();

    std::vector<engine::Ref<engine::Entity>> m_bgParts;
    engine::Ref<engine::Entity> m_fieldBg;
    int m_mapId = 0;
    engine::OrderedMap<int, engine::Ref<Fish>> m_fishes;
    engine::OrderedMap<int, std::vector<engine::Ref<Fish>>> m_summonFishes;
    engine::OrderedMap<int, engine::Ref<ChestObject>> m_chests;
    engine::OrderedMap<int, engine::Ref<ItemObject>> m_itemObjects;
    std::unique_ptr<engine::VisibilityGroup> m_visibilityGroup;
    std::vector<engine::Ref<Fish>> m_cullFishes;
    std::vector<engine::BoundingSphere> m_bounds;
    bool m_initialized = false;
    int m_updates = 0;
};
