/*
 * Asserts at wake that the sky, light-ray and water materials are set, leaving the two 3D ones
 * unchecked; disposing destroys the whole entity, not just this component.
 */
#include "game/world/day/Day.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

void Day::awake() {
    TLib::Console::assertion(static_cast<bool>(matSky), "matSky is null");
    TLib::Console::assertion(static_cast<bool>(matLightRay), "matLightRay is null");
    TLib::Console::assertion(static_cast<bool>(matWaterBack), "matWaterBack is null");
    TLib::Console::assertion(static_cast<bool>(matWaterFront), "matWaterFront is null");
}

void Day::Dispose(bool disposing) {
    if (disposing) engine::destroy(entity());
}
