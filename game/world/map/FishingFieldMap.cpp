#include "game/world/map/FishingFieldMap.h"

#include "engine/core/Entity.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/ItemObject.h"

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
