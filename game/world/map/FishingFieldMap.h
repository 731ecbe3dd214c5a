#pragma once
// The fishing map currently set up at sea, holding its chests and pick-up
// items as children. Setting it up comes with the world.
#include "engine/core/Component.h"

class ChestObject;
class ItemObject;

class FishingFieldMap : public engine::Component {
public:
    // The chest (item) with that uid, hidden or shown; null when there is none.
    ChestObject* getChest(int uid) const;
    ItemObject* getItem(int uid) const;
};
