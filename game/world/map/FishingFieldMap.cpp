#include "game/world/map/FishingFieldMap.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/RespawnWorks.h"

void FishingFieldMap::initialize() {
    for (Fish* fish : getComponentsInChildren<Fish>(true)) {
        if (RespawnWorks::isPending(eScheduler::RespawnFish, m_mapId, fish->uid())) fish->entity()->setActive(false);
        m_fishes.insert_or_assign(fish->uid(), fish);
    }
    for (ChestObject* chest : getComponentsInChildren<ChestObject>(true)) {
        if (RespawnWorks::isPending(eScheduler::RespawnChest, m_mapId, chest->uid())) chest->entity()->setActive(false);
        m_chests.insert_or_assign(chest->uid(), chest);
    }
    for (ItemObject* item : getComponentsInChildren<ItemObject>(true)) {
        if (RespawnWorks::isPending(eScheduler::RespawnItem, m_mapId, item->uid())) item->entity()->setActive(false);
        m_itemObjects.insert_or_assign(item->uid(), item);
    }
    m_initialized = true;
}

void FishingFieldMap::updateMap() { ++m_updates; }

void FishingFieldMap::setFieldBg(const std::string& path) {
    releaseBgParts();
    if (m_fieldBg) engine::destroy(m_fieldBg.get());
    m_fieldBg = ResourceManager::instance()->instantiate<engine::Entity>(path, entity());
    if (!m_fieldBg) {
        TLib::Console::warning("FishingFieldMap: no background at {0}", path);
        return;
    }
    // Parts named like the camera's parallax layers move into them, so they drift at the layer's speed.
    PlayScene* play =
        GameSceneManager::isInstantiated() ? GameSceneManager::instance()->getCurrentScene<PlayScene>() : nullptr;
    engine::Parallax* parallax = play && play->cameraController() ? play->cameraController()->parallax() : nullptr;
    if (!parallax) return;
    for (auto& layer : parallax->layers()) {
        engine::Transform* t = layer.layer.get();
        if (!t) continue;
        engine::Entity* part = m_fieldBg->find(t->entity()->name());
        if (!part) continue;
        part->setParent(t->entity(), false);
        m_bgParts.emplace_back(part);
    }
}

void FishingFieldMap::releaseBgParts() {
    for (auto& part : m_bgParts)
        if (part) engine::destroy(part.get());
    m_bgParts.clear();
}

void FishingFieldMap::onDestroy() { releaseBgParts(); }

void FishingFieldMap::Dispose(bool disposing) {
    m_initialized = false;
    if (disposing) releaseBgParts();
    FieldMap::Dispose(disposing);
}

Fish* FishingFieldMap::getFish(int uid) const {
    const auto* fish = m_fishes.find(uid);
    return fish ? fish->get() : nullptr;
}

ChestObject* FishingFieldMap::getChest(int uid) const {
    const auto* chest = m_chests.find(uid);
    return chest ? chest->get() : nullptr;
}

ItemObject* FishingFieldMap::getItem(int uid) const {
    const auto* item = m_itemObjects.find(uid);
    return item ? item->get() : nullptr;
}
