#include "game/world/ItemObject.h"

#include "engine/Entity.h"

void ItemObject::respawn() {
    if (engine::Entity* e = entity()) e->setActive(true);
}
