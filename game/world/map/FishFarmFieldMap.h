#pragma once
// The aquarium scene's field map: the fish of one aquarium's slots, each
// taken from the pool of its fish template, swimming inside the map's field
// area. A touch on a fish opens its information window.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/FieldMap.h"

namespace engine {
class Camera;
}

class FishFarmFieldMap : public FieldMap {
public:
    using FieldMap::Dispose;

    // The camera's view shrunk by 0.9 and its camera.
    void initialize() override;
    void updateMap() override;
    // Places the fish of that aquarium's slots.
    void setMap(int fishFarmId);
    // Takes the fish of that slot out of the map, back to its pool.
    void removeFish(int slotUID);
    // Binds every fish's heart animation to its slot's heart work again.
    void reviveHeartAni();
    Fish* getFish(int slotUID) const;
    void setActiveFishes(bool active);

    engine::Rect screenWorldArea() const { return m_screenWorldArea; }
    int fishFarmId() const { return m_fishFarmId; }
    bool isInitialized() const { return m_initialized; }
    int updates() const { return m_updates; }
    // The fish in slot order.
    std::vector<Fish*> fishes() const;
    Fish* touchedFish() const { return m_touchedFish.get(); }

protected:
    void Dispose(bool disposing) override;

private:
    void updateTouch();

    engine::Ref<engine::Camera> m_mainCamera;
    engine::Rect m_screenWorldArea;
    std::vector<engine::Ref<Fish>> m_fishes;
    engine::Ref<Fish> m_touchedFish;
    int m_fishFarmId = 0;
    bool m_initialized = false;
    int m_updates = 0;
};
