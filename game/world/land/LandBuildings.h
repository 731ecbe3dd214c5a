#pragma once
// The island's four buildings. The house, the farm and the marina show the
// level objects of the level their database holds (placeholders for levels
// not built yet); the farm also opens the animal pens its level allows. Each
// building owns the anchor its island button follows on screen; the button,
// not the building, takes the touches.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Clone.h"
#include "engine/world/Skeleton.h"
#include "game/world/land/LandObject.h"

// The shared part of the house, farm and marina: level objects of type T by name.
template <class T>
class LandBuilding : public engine::Component {
public:
    void awake() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_buttonDummy); }

    engine::Transform* buttonDummy() const { return m_buttonDummy.get(); }
    // Hides every level object and shows all placeholders.
    void deactiveAll();
    const std::map<std::string, std::vector<engine::Ref<T>>>& landObjs() const { return m_landObjs; }

    engine::Ref<engine::Transform> m_buttonDummy;

protected:
    // Binds the anchor, collects the level objects of the loaded scenes and shows `tableId`.
    void setUp(int tableId);
    // Steps of activeObject over one table's rows (id, activeObjectName), in table order.
    void showLevels(int tableId, const std::vector<std::pair<int, std::string>>& rows);
    virtual void activeObject(int tableId) = 0;

    std::map<std::string, std::vector<engine::Ref<T>>> m_landObjs;
};

class LandHouse : public engine::Cloneable<LandHouse, LandBuilding<LandHouseObject>> {
public:
    void initialize();
    void activeObject(int tableId) override;
};

class LandFarm : public engine::Cloneable<LandFarm, LandBuilding<LandFarmObject>> {
public:
    void initialize();
    void activeObject(int tableId) override;
};

class LandMarina : public engine::Cloneable<LandMarina, LandBuilding<LandMarinaObject>> {
public:
    void initialize();
    void activeObject(int tableId) override;
};

class LandAltar : public engine::Cloneable<LandAltar, LandObject> {
public:
    void awake() override;
    void initialize() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_buttonDummy); }
    engine::Transform* buttonDummy() const { return m_buttonDummy.get(); }

    engine::Ref<engine::Transform> m_buttonDummy;
};

// A decoration of the island, shown by the land field map once completed.
class LandDeco : public engine::Cloneable<LandDeco, LandObject> {
public:
    void awake() override;
    void initialize() override { LandObject::initialize(); }
    void remapRefs(const engine::CloneMap& map) override { map.remap(m_skeleton); }
    int tableId() const { return m_tableId; }
    engine::Skeleton* skeleton() const { return m_skeleton.get(); }

    int m_tableId = 0;
    engine::Ref<engine::Skeleton> m_skeleton;
};
