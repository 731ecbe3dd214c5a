#pragma once
// The game as the launcher runs it headless, for the benchmarks that time the
// real thing: its own scenes from Start to the island, then out to a sea.
#include <memory>
#include <string>

namespace engine::platform {
class HeadlessFrontEnd;
}

namespace wmbench {

// Starts the game on a data folder (offline, the art prebuilt on workers as the launcher does) and runs
// frames until the island is interactive: Play in its Land state with the loading screen gone.
bool runGameToIsland(engine::platform::HeadlessFrontEnd& fe, const std::string& dataDir, int maxFrames = 60 * 60);
// From the island, sails to a sea and runs frames until the rig is idle there.
bool sailToSea(engine::platform::HeadlessFrontEnd& fe, int mapId, int maxFrames = 60 * 30);
// The number of fish of the sea the player is on.
int fishAtSea();
// Ends the game's objects and waits for the art workers, before the front end goes.
void endGame();

}  // namespace wmbench
