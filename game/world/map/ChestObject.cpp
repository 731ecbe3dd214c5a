#include "game/world/map/ChestObject.h"

#include "engine/core/Entity.h"

void ChestObject::respawn() {
    if (engine::Entity* e = entity()) e->setActive(true);
}
