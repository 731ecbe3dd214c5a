#include "game/world/ChestObject.h"

#include "engine/Entity.h"

void ChestObject::respawn() {
    if (engine::Entity* e = entity()) e->setActive(true);
}
