#pragma once
// Command line of the desktop launcher.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::optional<std::string> dataDir;
    // The game service's store, shared by data folders that play one account.
    std::optional<std::string> gameServiceDir;
    std::optional<std::string> screenshot;
    bool demo = false;  // the engine demo instead of the game
    bool autoplay = false;  // the player bot plays
    std::optional<double> minutes;  // of game time the bot plays
    std::optional<uint32_t> seed;
    bool help = false;
};

// Parses the arguments; an unknown or malformed one sets `error`.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args, std::string& error);
std::string launchUsage();
