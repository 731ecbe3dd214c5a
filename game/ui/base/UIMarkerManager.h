#pragma once
// Notification badges grouped by kind, so that code that changes the
// player's state can ask every badge of one kind to look again.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Tap.h"
#include "game/data/keys/eMarkerType.h"

class UIMarker;

class UIMarkerManager {
public:
    static void addListener(UIMarker* marker);
    static void removeListener(UIMarker* marker);
    // Re-evaluates every badge of the kind's group, in group order.
    static void apply(eMarkerType type);
    // Disposes every badge and empties every group; the group keys stay.
    static void Dispose();

    // The badges of a kind's group (tests and tools).
    static std::vector<UIMarker*> group(eMarkerType type);
    static std::string groupName(eMarkerType type);

    // Every kind apply() is asked for.
    static engine::Tap<eMarkerType>& applied();
    // Every Dispose(), with the number of badges it disposed.
    static engine::Tap<int>& disposed();

private:
    using Group = std::pair<std::string, std::vector<engine::Ref<UIMarker>>>;
    static std::vector<Group>& groups();  // in the order the kinds first registered
};
