#pragma once
// Notification badges by kind. The badges themselves come with the game
// interface; until then apply() has nothing registered to re-evaluate and
// keeps a record of the kinds it was asked for, which tests read.
#include <vector>

#include "game/data/keys/eMarkerType.h"

class UIMarkerManager {
public:
    // Re-evaluates every badge registered under the kind (none yet).
    static void apply(eMarkerType type);
    // Disposes every badge and empties its groups.
    static void Dispose();

    // The kinds apply() was asked for since the last clearApplied(), oldest first.
    static const std::vector<eMarkerType>& appliedTypes();
    static void clearApplied();
};
