#pragma once
// The aquarium scene's field map. The fish it shows come with the aquarium
// map itself; so far it knows its aquarium and which slots it shows.
#include <set>

#include "game/world/map/FieldMap.h"

class FishFarmFieldMap : public FieldMap {
public:
    using FieldMap::Dispose;
    void initialize() override { m_initialized = true; }
    void updateMap() override { ++m_updates; }
    void setMap(int fishFarmId) { m_fishFarmId = fishFarmId; }
    void removeFish(int slotUID) { m_removedSlots.insert(slotUID); }

    int fishFarmId() const { return m_fishFarmId; }
    bool isInitialized() const { return m_initialized; }
    int updates() const { return m_updates; }
    const std::set<int>& removedSlots() const { return m_removedSlots; }

private:
    int m_fishFarmId = 0;
    bool m_initialized = false;
    int m_updates = 0;
    std::set<int> m_removedSlots;
};
