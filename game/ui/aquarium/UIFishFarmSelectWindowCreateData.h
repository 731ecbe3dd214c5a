#pragma once
// What the aquarium choice window is opened with: what a tap on an
// aquarium does, and the fish that travels (from the hold or an aquarium slot).
#include <memory>
#include <optional>

#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/ui/base/UIGameWindow.h"

// Travel to the aquarium, put a fish of the hold into it, or move an aquarium's fish into it.
enum class eFishFarmSelect : int { MoveFarm = 0, CarryToFarm = 1, FarmToFarm = 2 };

class UIFishFarmSelectWindowCreateData : public UIGameWindowCreateData {
public:
    using eMode = eFishFarmSelect;
    eFishFarmSelect mode = eFishFarmSelect::MoveFarm;
    std::shared_ptr<UserCarryDB::CarryItem> carryItem;
    std::optional<UserFishFarmDB::Slot> slot;
};
