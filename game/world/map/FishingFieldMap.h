#pragma once
// The sea of the map the player sailed to, holding its chests and pick-up
// items as children. Its template places them; it shows the map's
// background (a template of its own) under itself.
#include <string>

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

protected:
    void Dispose(bool disposing) override;

private:
    engine::Ref<engine::Entity> m_fieldBg;
    bool m_initialized = false;
    int m_updates = 0;
};
