#include "game/world/FishingFieldMap.h"

#include "engine/Entity.h"
#include "game/world/ChestObject.h"
#include "game/world/ItemObject.h"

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
