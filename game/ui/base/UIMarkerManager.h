#pragma once
// Notification badges by kind. The badges themselves come with the game
// interface; until then apply() has nothing registered to re-evaluate and
// only announces the kind on its tap.
#include "engine/core/Tap.h"
#include "game/data/keys/eMarkerType.h"

class UIMarkerManager {
public:
    // Re-evaluates every badge registered under the kind (none yet).
    static void apply(eMarkerType type);
    // Disposes every badge and empties its groups.
    static void Dispose();

    // Every kind apply() is asked for.
    static engine::Tap<eMarkerType>& applied();
    // Every Dispose(), with the number of badges it disposed.
    static engine::Tap<int>& disposed();
};
