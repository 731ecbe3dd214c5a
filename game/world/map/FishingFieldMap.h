#pragma once
// The sea of the map the player sailed to, holding its chests and pick-up
// items as children. Its template places them; it shows the map's
// background (a template of its own) under itself.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/world/map/FieldMap.h"

class ChestObject;
class ItemObject;

class FishingFieldMap : public FieldMap {
public:
    using FieldMap::Dispose;
    void initialize() override;
    void updateMap() override;
    virtual void setFieldBg(const std::string& path);

    // The chest (item) with that uid, hidden or shown; null when there is none.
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
    bool m_initialized = false;
    int m_updates = 0;
};
