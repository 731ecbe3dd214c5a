#include "game/world/map/ItemObject.h"

#include "engine/core/Entity.h"

void ItemObject::respawn() {
    if (engine::Entity* e = entity()) e->setActive(true);
}
