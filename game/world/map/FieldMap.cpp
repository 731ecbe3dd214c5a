/*
 * Destroys the map's entity on disposal, when there is one.
 */
#include "game/world/map/FieldMap.h"

#include "engine/core/Entity.h"

void FieldMap::Dispose(bool disposing) {
    if (disposing && entity()) engine::destroy(entity());
}
