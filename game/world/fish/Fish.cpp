#include "game/world/fish/Fish.h"

#include "engine/core/Entity.h"
#include "game/data/keys/eScheduler.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/RespawnWorks.h"

void Fish::awake() {
    if (engine::Entity* parent = entity()->parent()) m_defaultParent = parent;
}

void Fish::reserveRespawn() {
    reset();
    if (isSummonFish()) return;
    // Back under its map, the fish knows the sea its respawn belongs to.
    const FishingFieldMap* map = getComponentInParent<FishingFieldMap>();
    RespawnWorks::reserve(eScheduler::RespawnFish, map ? map->mapId() : 0, m_uid, m_respawnTime);
}

void Fish::reset() {
    if (m_defaultParent && entity()->parent() != m_defaultParent.get())
        entity()->setParent(m_defaultParent.get(), true);
    entity()->setActive(false);
}

void Fish::respawn() { entity()->setActive(true); }
