#pragma once
// What the HUD tests share beside the play fixture: the play scene at sea as
// they take it (the rig, a boat, the tutorials done, the island or a map
// entered through its play state, which opens the play window) and the
// paths of the HUD's parts.
#include <string>

#include "game/flow/play/PlayStateMachine.h"
#include "game/world/fishing/FishingStateMachine.h"
#include "tests/support/PlayFixture.h"

namespace hudtest {

using FE = FishingStateMachine::eCase;
using PE = PlayStateMachine::eCase;

inline constexpr gametest::PlayOptions kSea{.rig = true, .playWindow = false, .boat = true, .tutorialsDone = true};
inline constexpr gametest::PlayOptions kSeaNoBoat{.rig = true, .playWindow = false, .tutorialsDone = true};

inline constexpr const char* kHud = "RootCanvas/UIPlayWindow/Display/";
inline std::string hud(const std::string& part) { return kHud + part; }

}  // namespace hudtest
