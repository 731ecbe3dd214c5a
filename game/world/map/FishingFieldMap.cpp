#include "game/world/map/FishingFieldMap.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/ItemObject.h"

void FishingFieldMap::initialize() { m_initialized = true; }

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

ChestObject* FishingFieldMap::getChest(int uid) const {
    for (ChestObject* chest : getComponentsInChildren<ChestObject>(true))
        if (chest->uid() == uid) return chest;
    return nullptr;
}

ItemObject* FishingFieldMap::getItem(int uid) const {
    for (ItemObject* item : getComponentsInChildren<ItemObject>(true))
        if (item->uid() == uid) return item;
    return nullptr;
}
