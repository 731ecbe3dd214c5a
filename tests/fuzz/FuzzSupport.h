#pragma once
// What every fuzz target stands on: a harness (scripted clock, a data folder
// of its own), the shipped tables, and the game's 26 databases after a first
// start, which is also the saved folder the seeds come from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UserDatabaseManager;

namespace wmfuzz {

// Sets everything up once; logs are silenced (a fuzzer feeds thousands of bad inputs a second).
void setUp();
// setUp(), then the databases made and saved as on a first start.
UserDatabaseManager* databases();
// The db key pair's envelope of a text, as the game writes it.
std::string encode(std::string_view text);
std::string_view asText(const uint8_t* data, size_t size);
// With WM_FUZZ_SEEDS set to a folder, writes each seed there once.
void writeSeeds(const std::vector<std::string>& seeds);
// The decrypted JSON of every database's file of the saved folder, in registration order.
std::vector<std::string> savedFolderJson();

}  // namespace wmfuzz
