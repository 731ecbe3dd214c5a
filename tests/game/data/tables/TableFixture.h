#pragma once
// Points the resource root at the small fixture tables under tests/data/tables
// for one test and restores it afterwards; also loads a GameTableManager
// through its real asynchronous start-up path.
#include <filesystem>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/settings/TableCipherKeys.h"

class FixtureTableRoot {
public:
    FixtureTableRoot() : m_previous(engine::Resources::root()) {
        engine::Resources::setRoot(std::filesystem::path(WM_TEST_DATA) / "tables");
        TableCipherKeys::set("", "");
    }
    ~FixtureTableRoot() {
        engine::Resources::clearOverrides();
        engine::Resources::setRoot(m_previous);
        TableCipherKeys::clearOverride();
    }
    FixtureTableRoot(const FixtureTableRoot&) = delete;
    FixtureTableRoot& operator=(const FixtureTableRoot&) = delete;

private:
    std::filesystem::path m_previous;
};

// Starts the manager's load and runs frames until it reports loaded.
inline bool loadAllTables(engine::testing::Harness& h, GameTableManager& manager,
                          GameTableManager::LoadingCallback callback = nullptr) {
    manager.initialize(std::move(callback));
    return h.runUntil([&] { return manager.isLoaded(); }, 30);
}
