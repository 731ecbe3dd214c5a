#pragma once
// Shared set-up of the user database tests: the fixture tables in the
// game's table manager, a fresh database manager in a temporary data
// folder, clean records of the badge, analytics and message stand-ins, and
// the save files read and written under the settings' key pair.
//
// The table manager lives for the whole test run, so a test changes a
// fixture row only through RowPatch, which puts the row back when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/AES.h"
#include "tests/game/flow/FlowTaps.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/data/tables/TableFixture.h"
#include "tests/support/GameTaps.h"
#include "game/data/save/SaveFile.h"

namespace dbtest {

using Json = engine::json::Json;

// Loads tests/data/tables into the game's table manager once per run.
inline void ensureTables(engine::testing::Harness& h) {
    GameTableManager* tables = GameTableManager::instance();
    if (tables->isLoaded()) return;
    FixtureTableRoot root;
    ASSERT_TRUE(loadAllTables(h, *tables));
}

// Appends rows under ids the fixture files lack, once per run (a table
// cannot drop rows, so only ids no other test reads belong here).
template <class T>
void addRowsOnce(eTable key, int probeId, const std::string& json) {
    GameTableManager* tables = GameTableManager::instance();
    if (tables->existRow(key, probeId)) return;
    const std::string path = "DBTest/Extra" + std::to_string(static_cast<int>(key));
    engine::Resources::addText(path, json);
    tables->getTable<T>(key)->load(path, "", "");
}

// A fixture row changed for one test and restored afterwards.
template <class Row>
class RowPatch {
public:
    RowPatch(eTable key, int id) : m_row(existing(key, id)), m_saved(*m_row) {}
    ~RowPatch() { *m_row = m_saved; }
    RowPatch(const RowPatch&) = delete;
    RowPatch& operator=(const RowPatch&) = delete;
    Row* operator->() { return m_row; }

private:
    // Another suite may have loaded the tables from texts of its own first.
    static Row* existing(eTable key, int id) {
        Row* row = GameTableManager::instance()->existRow(key, id)
                       ? GameTableManager::instance()->getRow<Row>(key, id)
                       : nullptr;
        if (!row)
            throw std::runtime_error("fixture row " + std::to_string(id) + " of table " +
                                     std::to_string(static_cast<int>(key)) + " is missing");
        return row;
    }

    Row* m_row;
    Row m_saved;
};

inline std::filesystem::path savePath(const std::string& name) { return DatabaseManagerCore::makePath(name); }

inline const AESSettings::Crypto& dbKeys() { return AESSettings::instance()->db(); }

// The JSON held by a database's file; null when there is no readable file.
inline Json savedJson(const std::string& name) {
    auto text = engine::platform::Files::read(savePath(name));
    if (!text) return Json();
    const std::string json = TLib::AES::Decode(*text, dbKeys().iv, dbKeys().key);
    return json.empty() ? Json() : Json::parse(json);
}

inline bool hasSave(const std::string& name) { return engine::platform::Files::exists(savePath(name)); }
inline void removeSave(const std::string& name) { engine::platform::Files::remove(savePath(name)); }

// Writes a database's file as the game would, from a JSON text.
inline void writeSave(const std::string& name, const std::string& json) {
    engine::platform::Files::writeAtomic(savePath(name), SaveFile::encodeText(json, dbKeys().iv, dbKeys().key),
                                         false);
}

class DBTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureTables(h);
        if (HasFatalFailure()) return;
        manager = savetest::freshManager<UserDatabaseManager>();
        clearRecords();
    }

    void clearRecords() {
        taps.clear();
        flowtest::SentMsgs::clear();
    }

    template <class V>
    static V* db(eDB key) {
        return DBHelper::getDB<V>(key);
    }

    // Saves every database, then loads them all into a new manager, as after a restart.
    void restart() {
        manager->saveAllDB();
        manager = savetest::freshManager<UserDatabaseManager>();
        manager->loadAllDB();
    }
    // Loads the files as they stand into a new manager.
    void loadFresh() {
        manager = savetest::freshManager<UserDatabaseManager>();
        manager->loadAllDB();
    }

    const std::vector<eMarkerType>& badges() const { return taps.badges.values(); }
    static std::vector<std::string> messages() { return flowtest::SentMsgs::names(); }

    engine::testing::Harness h;   // first: it resets the world
    GameTaps taps;
    UserDatabaseManager* manager = nullptr;
};

}  // namespace dbtest
