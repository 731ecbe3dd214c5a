#pragma once
// What the aquarium choice window is opened with: how the fish travels and,
// from an aquarium, its slot.
#include <optional>

#include "game/data/db/UserFishFarmDB.h"
#include "game/ui/base/UIGameWindow.h"

class UIFishFarmSelectWindowCreateData : public UIGameWindowCreateData {
public:
    enum class eMode : int { None = 0, CarryToFarm = 1, FarmToFarm = 2 };
    eMode mode = eMode::None;
    std::optional<UserFishFarmDB::Slot> slot;
};
