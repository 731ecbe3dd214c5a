#include "game/world/map/FishingFieldMap.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/ItemObject.h"

void FishingFieldMap::initialize() { m_initialized = true; }

void FishingFieldMap::updateMap() { ++m_updates; }

void FishingFieldMap::setFieldBg(const std::string& path) {
    if (m_fieldBg) engine::destroy(m_fieldBg.get());
    m_fieldBg = ResourceManager::instance()->instantiate<engine::Entity>(path, entity());
    if (!m_fieldBg) TLib::Console::warning("FishingFieldMap: no background at {0}", path);
}

void FishingFieldMap::Dispose(bool disposing) {
    m_initialized = false;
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
