// The game's data at start-up and when it saves, each against the floor of
// the same work done by hand on the same bytes:
// - the 43 data tables and the string table, read through the game's own
//   path (asynchronous loads over frames, rows built), against nlohmann's
//   raw DOM parse of the same 44 files' bytes;
// - one save (the item database) and a save of all 26 databases, against a
//   minimal durable write of the bytes those saves wrote (write, fsync,
//   rename, folder fsync; for all 26, one folder fsync after the renames).
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/LocalManager.h"

namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped table files, the string table among them.
std::vector<std::string> tableBytes() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(engine::Resources::root() / "Table"))
        if (e.path().extension() == ".json") out.push_back(readFile(e.path()));
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void fsyncFolder(const fs::path& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The floor: every file written and flushed under a temporary name, renamed
// into place, then the folder flushed once.
void durableWrite(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) {
        const fs::path tmp = folder / (name + ".tmp");
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) continue;
        writeAll(fd, bytes);
        ::fsync(fd);
        ::close(fd);
    }
    for (const auto& [name, bytes] : files) std::rename((folder / (name + ".tmp")).c_str(), (folder / name).c_str());
    fsyncFolder(folder);
}

void BM_TablesAndStringTable(benchmark::State& state) {
    engine::testing::Harness h;
    engine::Log::setEnabled(false);
    if (!AESSettings::instance()) return state.SkipWithError("no AES settings");
    const std::vector<std::string> bytes = tableBytes();
    if (bytes.size() != 44) return state.SkipWithError("expected 43 tables and the string table");
    std::unique_ptr<GameTableManager> tables;
    bool loaded = true;
    wmbench::measureRatio(
        state,
        [&] {
            tables = std::make_unique<GameTableManager>();
            tables->initialize(nullptr);
            loaded = h.runUntil([&] { return tables->isLoaded(); }, 60) && loaded;
            LocalManager::instance()->initialize();
        },
        [&] {
            for (const std::string& b : bytes) benchmark::DoNotOptimize(nlohmann::json::parse(b));
        },
        [&] {
            // Each read starts from the files, not from the resource cache.
            tables.reset();
            engine::Resources::unloadUnused();
        });
    if (!loaded || tables->tableCount() != 43) state.SkipWithError("the tables did not load");
    state.counters["strings"] = static_cast<double>(LocalManager::instance()->textCount());
    tables.reset();
    engine::Log::setEnabled(true);
}
BENCHMARK(BM_TablesAndStringTable)->UseManualTime()->Unit(benchmark::kMillisecond);

struct SaveScene {
    engine::testing::Harness h;
    UserDatabaseManager* dbs = nullptr;
    bool ok = false;
    SaveScene() {
        engine::Log::setEnabled(false);
        if (!AESSettings::instance()) return;
        GameTableManager* tables = GameTableManager::instance();
        if (!tables->isLoaded()) {
            tables->initialize(nullptr);
            if (!h.runUntil([&] { return tables->isLoaded(); }, 60)) return;
        }
        if (UserDatabaseManager::isInstantiated()) engine::destroyImmediate(UserDatabaseManager::instance()->entity());
        dbs = UserDatabaseManager::instance();
        dbs->initialize();
        dbs->saveAllDB();
        ok = true;
    }
    ~SaveScene() {
        if (UserDatabaseManager::isInstantiated()) engine::destroyImmediate(UserDatabaseManager::instance()->entity());
        engine::Log::setEnabled(true);
    }
    // The save files and their bytes as the game wrote them.
    std::vector<std::pair<std::string, std::string>> files(const std::string& only = {}) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fs::directory_iterator(h.dataDir())) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() != ".sav" || (!only.empty() && name != only)) continue;
            out.emplace_back("Floor" + name, readFile(e.path()));
        }
        return out;
    }
};

void BM_SaveOneDatabase(benchmark::State& state) {
    SaveScene s;
    if (!s.ok) return state.SkipWithError("the databases did not start");
    auto floor = s.files("ItemDB.sav");
    if (floor.size() != 1) return state.SkipWithError("no item database file");
    wmbench::measureRatio(
        state, [&] { s.dbs->save("Item"); }, [&] { durableWrite(s.h.dataDir(), floor); });
    state.counters["bytes"] = static_cast<double>(floor[0].second.size());
}
BENCHMARK(BM_SaveOneDatabase)->MinTime(2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveAllDatabases(benchmark::State& state) {
    SaveScene s;
    if (!s.ok) return state.SkipWithError("the databases did not start");
    auto floor = s.files();
    if (floor.size() < 26) return state.SkipWithError("fewer than 26 database files");
    wmbench::measureRatio(
        state, [&] { s.dbs->saveAllDB(); }, [&] { durableWrite(s.h.dataDir(), floor); });
    state.counters["files"] = static_cast<double>(floor.size());
}
BENCHMARK(BM_SaveAllDatabases)->MinTime(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
