#pragma once
// A run of the game played by the bot: the game from its first scene on the
// front end given, frames of the front end's step (fixed 1/60 s headless, as
// fast as the machine goes), the wall clock following the simulated time so
// timed works complete, a progress line every game minute and a summary.
// The game is told the network is there (the simulated adverts fill) while
// nothing it sends leaves the machine.
// Exit codes: 0 played out, 1 stuck, 3 an error was logged.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayRules.h"

namespace engine::platform {
class FrontEnd;
}

namespace autoplay {

struct RunOptions {
    double minutes = 10;  // of simulated time; below 0 until the window is closed
    uint32_t seed = 1;
    std::string firstScene = "Start";
    // Written at every progress line and at the end.
    std::optional<std::string> screenshot;
    double stuckSeconds = 240;
    double frozenSeconds = 60;
    // Ends the run early once it holds (tests: a number of catches).
    std::function<bool(const Memory&)> stopWhen;
};

struct RunResult {
    int exitCode = 0;
    std::string reason;  // why it ended
    Memory memory;
    long frames = 0;
    double seconds = 0;  // simulated
    std::vector<std::string> errors;  // the distinct error lines logged, the first few
    double memoryAtTenMinutes = -1;  // resident megabytes at 10:00 of game time; -1 before
    double memoryAtEnd = -1;
    size_t outsideRequests = 0;  // web requests the game tried to send; a run answers them all itself
};

inline constexpr int kExitStuck = 1;
inline constexpr int kExitError = 3;

// The file in the data folder that carries the simulated clock from one run to the next.
inline constexpr const char* kClockFile = "autoplay-clock.txt";

RunResult runAutoplay(const RunOptions& options, engine::platform::FrontEnd& frontEnd, std::ostream& out);

}  // namespace autoplay
