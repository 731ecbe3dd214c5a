/*
 * Fills an aquarium with pooled fish, runs their states and opens the information window for a
 * touched one. initialize takes the main camera that the touch test needs, setMap puts a fish for
 * each usable slot into m_fishes, and updateMap runs the fish before it reads the touch. The fish
 * are not children of the map, so removal and disposal hand them back through their own Dispose
 * instead of relying on the destruction of the map's entity.
 */
#include "game/world/map/FishFarmFieldMap.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/world/fish/Fish.h"
#include "services/vibration/VibrationManager.h"

void FishFarmFieldMap::initialize() {
    engine::Camera* camera = engine::Camera::main();
    if (camera) {
        const engine::Vector3 lo = camera->viewportToWorldPoint({0, 0, 0});
        const engine::Vector3 hi = camera->viewportToWorldPoint({1, 1, 0});
        // Each bound is scaled toward the world origin, not the view's centre.
        const float xMax = hi.x * 0.9f, xMin = lo.x * 0.9f, yMax = hi.y * 0.9f, yMin = lo.y * 0.9f;
        // The rectangle takes a corner and a size, hence the subtractions. A view from x = -10 to
        // 10 becomes -9 to 9, a width of 18.
        m_screenWorldArea = engine::Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }
    // This may store null, in which case updateTouch returns before it picks anything.
    m_mainCamera = camera;
    m_initialized = true;
}

// Meant for one call per map: the fish are appended to m_fishes, so a second call would place the
// slots' fish again beside the first ones.
void FishFarmFieldMap::setMap(int fishFarmId) {
    m_fishFarmId = fishFarmId;
    auto* farms = DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm);
    if (!farms || !GamePoolManager::isInstantiated()) return;
    // A copy: the fish set up below must not see the records move.
    const std::vector<UserFishFarmDB::Slot> slots = farms->getSlotEnumerator(fishFarmId);
    for (const UserFishFarmDB::Slot& slot : slots) {
        if (slot.fishId <= 0) continue;
        auto* row = GameTableManager::instance()->getRow<FishRow>(eTable::Fish, slot.fishId);
        if (!row) continue;
        const std::string poolName = GameTableManager::instance()->getResourceFileName(row->resId);
        Fish* fish = GamePoolManager::instance()->pop<Fish>(poolName);
        if (!fish) {
            TLib::Console::warning("FishFarmFieldMap: no fish from the pool {0} for slot {1}", poolName, slot.uid);
            continue;
        }
        // It stays under its pool's object, which outlives the map.
        fish->transform()->setEulerAngles({0, 0, 0});
        // The data lives on this stack frame, so the pointer given to initialize is valid only
        // until the end of this pass.
        FishCreateData data;
        data.createType = Fish::eCreateType::FishFarm;
        data.fieldMap = this;
        data.slotUID = slot.uid;
        data.aquariumOrder = 0;
        fish->initialize(&data);
        // Patrol comes after initialize, which hands the fish its map and slot.
        fish->setStateCase(Fish::eState::Patrol);
        m_fishes.emplace_back(fish);
    }
}

void FishFarmFieldMap::updateMap() {
    ++m_updates;
    // Every fish's state runs, shown or not.
    const auto fishes = m_fishes;
    // Running over a copy keeps the loop valid if a fish's state leads to removeFish, which erases
    // from m_fishes.
    for (const auto& ref : fishes)
        if (Fish* fish = ref.get()) fish->updateState();
    updateTouch();
}

void FishFarmFieldMap::updateTouch() {
    if (engine::ui::Input::touchCount() == 0) return;
    const engine::ui::Touch touch = engine::ui::Input::getTouch(0);
    // This return comes before the phase is read, so a touch over the interface neither picks a
    // fish nor clears m_touchedFish.
    if (touch.overInterface) return;
    if (touch.phase == engine::ui::TouchPhase::Began) {
        engine::Camera* camera = m_mainCamera.get();
        if (!camera) return;
        const engine::Vector3 at = camera->screenToWorldPoint({touch.position.x, touch.position.y, 0});
        for (engine::physics::BoxCollider* box : engine::physics::Physics::pickTriggers({at.x, at.y})) {
            // Colliders without a Fish are passed over, and the first one with a Fish ends the
            // loop, so overlapping fish open a single window.
            Fish* fish = box->getComponent<Fish>();
            if (!fish) continue;
            m_touchedFish = fish;
            TLib::Console::trace("Touched");
            auto data = std::make_shared<UIFishInfoWindowCreateData>();
            data->tableId = fish->tableId();
            WindowHelper::openFishInfoWindow(data);
            VibrationManager::triggerSelection();
            break;
        }
    } else if (touch.phase == engine::ui::TouchPhase::Ended || touch.phase == engine::ui::TouchPhase::Canceled) {
        m_touchedFish = nullptr;
    }
}

void FishFarmFieldMap::removeFish(int slotUID) {
    auto it = std::find_if(m_fishes.begin(), m_fishes.end(),
                           [slotUID](const engine::Ref<Fish>& f) { return f && f->slotUID() == slotUID; });
    if (it == m_fishes.end()) return;
    // The reference is copied because the erase destroys the element it came from. The fish is out
    // of the list before its Dispose runs, so getFish no longer finds it from there.
    engine::Ref<Fish> fish = *it;
    m_fishes.erase(it);
    if (fish) fish->Dispose();
}

void FishFarmFieldMap::reviveHeartAni() {
    for (const auto& ref : m_fishes)
        if (Fish* fish = ref.get()) fish->setCollectHeartAni();
}

Fish* FishFarmFieldMap::getFish(int slotUID) const {
    for (const auto& ref : m_fishes)
        if (Fish* fish = ref.get(); fish && fish->slotUID() == slotUID) return fish;
    return nullptr;
}

std::vector<Fish*> FishFarmFieldMap::fishes() const {
    std::vector<Fish*> out;
    for (const auto& ref : m_fishes)
        if (Fish* fish = ref.get()) out.push_back(fish);
    return out;
}

void FishFarmFieldMap::setActiveFishes(bool active) {
    for (const auto& ref : m_fishes) {
        Fish* fish = ref.get();
        // Only fish of the type Fish are switched; other types keep their visibility.
        if (fish && fish->fishType() == eFishType::Fish && fish->entity()->activeSelf() != active)
            fish->entity()->setActive(active);
    }
}

void FishFarmFieldMap::Dispose(bool disposing) {
    if (disposing) {
        // The pooled fish go back to their pools before the map goes.
        auto fishes = std::move(m_fishes);
        // The list is emptied before the fish are disposed of, so a call back into the map
        // meanwhile finds none. A moved-from vector has no promised content, hence the explicit
        // clear.
        m_fishes.clear();
        for (auto& ref : fishes)
            if (Fish* fish = ref.get()) fish->Dispose();
        m_touchedFish = nullptr;
        m_initialized = false;
    }
    FieldMap::Dispose(disposing);
}
