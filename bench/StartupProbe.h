#pragma once
// The start-up that the start-up benchmark times, run in a process of its own.
#include <string>

namespace wmbench {
// Starts with the data folder dataDir; 0 when everything loaded.
int runStartupProbe(const std::string& dataDir);
}  // namespace wmbench
