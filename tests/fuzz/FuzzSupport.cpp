/*
 * Prepares the process-wide state that the fuzz targets share and converts between their raw input
 * and the game's saved form. Setup happens once, on first use: databases() calls setUp() itself,
 * and savedFolderJson() goes through databases(), so a target can start from whichever it needs.
 * The harness and the managers then stay alive from one input to the next.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/io/AES.h"
#include "game/data/save/SaveFile.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/tables/GameTableManager.h"

namespace wmfuzz {

namespace {
// Doubles as the flag that setup has begun; it is not deleted, so the harness lasts as long as the
// process.
engine::testing::Harness* g_harness = nullptr;
}

void setUp() {
    if (g_harness) return;
    g_harness = new engine::testing::Harness();
    // Saves flush to disk: a memory folder keeps the fuzzer fast where there is one.
    if (std::filesystem::is_directory("/dev/shm")) {
        // The process id in the name keeps fuzzers running side by side out of each other's saves.
        const auto folder = std::filesystem::path("/dev/shm") / ("wavemoor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::platform::DataFolder::set(folder);
    }
    engine::Log::setEnabled(false);
    TLib::Console::setActive(false);
    GameTableManager* tables = GameTableManager::instance();
    tables->initialize(nullptr);
    // The tables finish loading while the harness runs. Without them the targets have nothing to
    // work on, so a timeout aborts.
    if (!g_harness->runUntil([&] { return tables->isLoaded(); }, 60)) std::abort();
    GameSchedulerManager::instance()->Initialize();
}

UserDatabaseManager* databases() {
    // The static's initialiser runs once, so later calls return the manager without resetting or
    // saving its databases.
    static UserDatabaseManager* m = [] {
        setUp();
        UserDatabaseManager* manager = UserDatabaseManager::instance();
        manager->initialize();
        manager->saveAllDB();
        return manager;
    }();
    return m;
}

std::string encode(std::string_view text) {
    const auto& pair = AESSettings::instance()->db();
    return SaveFile::encodeText(text, pair.iv, pair.key);
}

// The view points into the caller's buffer and copies nothing, so it must not outlive the input.
std::string_view asText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

void writeSeeds(const std::vector<std::string>& seeds) {
    const char* folder = std::getenv("WM_FUZZ_SEEDS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(std::filesystem::path(folder) / ("seed-" + std::to_string(i)), std::ios::binary);
        out << seeds[i];
    }
}

std::vector<std::string> savedFolderJson() {
    UserDatabaseManager* m = databases();
    const auto& pair = AESSettings::instance()->db();
    std::vector<std::string> json;
    for (const auto& [name, db] : m->databases()) {
        auto text = engine::platform::Files::read(DatabaseManagerCore::makePath(name));
        // An unreadable file still adds an empty string, keeping positions in step with the
        // databases: the save file target turns the index into the byte that selects one.
        json.push_back(text ? TLib::AES::Decode(*text, pair.iv, pair.key) : std::string());
    }
    return json;
}

}  // namespace wmfuzz
