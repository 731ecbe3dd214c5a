#pragma once
// The game's test fixture in three layers, each a step closer to a running
// game over the small fixture tables:
//   TablesTest    a harness (fresh world, data folder, scripted clock and
//                 random), the fixture tables loaded once per run, the taps;
//   DatabaseTest  plus a fresh user database manager;
//   GameTest      the game as the Init scene starts it (scheduler, then the
//                 databases) at kT0, with the clock held still.
// And the readers and writers of save files every layer shares.
//
// The table manager lives for the whole run, so a test changes a fixture row
// only through RowPatch, which puts the row back when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "framework/core/io/AES.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/SaveFile.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/ResourceTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/data/tables/TableFixture.h"
#include "tests/game/flow/FlowTaps.h"
#include "tests/support/GameTaps.h"

namespace gametest {

using engine::DateTime;
using engine::TimeSpan;
using engine::json::Json;

// A food of the farm cool-down buff (BuffType 2: 30 s off, for 300 s); the
// fixture files have only the gold food 4001.
inline constexpr int kFarmFood = 4002;
// A Resource row only the fixture tables carry.
inline constexpr int kFixtureMark = 99999001;

// Appends rows under ids the fixture files lack, once per run (a table
// cannot drop rows, so only ids no other test reads belong here).
template <class T>
void addRowsOnce(eTable key, int probeId, const std::string& json) {
    GameTableManager* tables = GameTableManager::instance();
    if (tables->existRow(key, probeId)) return;
    const std::string path = "GameFixture/Extra" + std::to_string(static_cast<int>(key));
    engine::Resources::addText(path, json);
    tables->getTable<T>(key)->load(path, "", "");
}

// The fixture tables in the game's table manager, loaded by the first test
// that needs them; false when they do not load.
inline bool loadTables(engine::testing::Harness& h) {
    // The settings hold the save key pair: read them before the resource root moves.
    if (!AESSettings::instance()) return false;
    FixtureTableRoot root;
    // Loaded once per run, unless a test started the game on the shipped
    // tables since: those lack the fixture's mark row.
    if (GameTableManager::instance()->isLoaded() &&
        !GameTableManager::instance()->existRow(eTable::Resource, kFixtureMark))
        GameTableManager::resetInstance();
    GameTableManager* tables = GameTableManager::instance();
    if (!tables->isLoaded() && !loadAllTables(h, *tables)) return false;
    addRowsOnce<ResourceTable>(eTable::Resource, kFixtureMark,
                               R"([{"id": 99999001, "path": "Test", "fileName": "FixtureMark"}])");
    addRowsOnce<FoodItemTable>(
        eTable::FoodItem, kFarmFood,
        R"([{"id": 4002, "buffTypeLinkId": 2, "needHouseId": 1, "needItemLinkIds": [], "needItemCounts": []}])");
    return tables->existRow(eTable::FoodItem, kFarmFood);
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
    static Row* existing(eTable key, int id) {
        Row* row = GameTableManager::instance()->existRow(key, id) ? GameTableManager::instance()->getRow<Row>(key, id)
                                                                   : nullptr;
        if (!row)
            throw std::runtime_error("fixture row " + std::to_string(id) + " of table " +
                                     std::to_string(static_cast<int>(key)) + " is missing");
        return row;
    }

    Row* m_row;
    Row m_saved;
};

// --- save files ------------------------------------------------------------

inline std::filesystem::path savePath(const std::string& dbName) { return DatabaseManagerCore::makePath(dbName); }
inline const AESSettings::Crypto& dbKeys() { return AESSettings::instance()->db(); }

// The JSON of a database's file; null when there is none or it does not decrypt.
inline Json savedJson(const std::string& dbName) {
    auto text = engine::platform::Files::read(savePath(dbName));
    if (!text) return Json();
    auto doc = engine::json::parse(TLib::AES::Decode(*text, dbKeys().iv, dbKeys().key), nullptr);
    return doc ? *doc : Json();
}

inline bool hasSave(const std::string& dbName) { return engine::platform::Files::exists(savePath(dbName)); }

// Writes a database's file as the game would, from a JSON text.
inline void writeSave(const std::string& dbName, const std::string& json) {
    engine::platform::Files::writeAtomic(savePath(dbName), SaveFile::encodeText(json, dbKeys().iv, dbKeys().key),
                                         false);
}

// The save is gone, its backup too (a backup alone would be restored at the next load).
inline void removeSave(const std::string& dbName) {
    engine::platform::Files::remove(savePath(dbName));
    engine::platform::Files::remove(savePath(dbName).string() + ".bak");
}

// Counts the writes of one database's file while it lives.
class SaveWrites {
public:
    explicit SaveWrites(std::string dbName) : m_line("[Save DB] : " + std::move(dbName)) {}
    size_t count() const { return m_log.count(m_line); }
    const engine::testing::LogCapture& log() const { return m_log; }

private:
    std::string m_line;
    engine::testing::LogCapture m_log;
};

// --- messages and timed works ------------------------------------------------

inline std::vector<std::string> sentNames() { return flowtest::SentMsgs::names(); }
inline size_t sentCount(const std::string& msgName) {
    size_t n = 0;
    for (const auto& name : flowtest::SentMsgs::names()) n += name == msgName;
    return n;
}

// Seconds a work has counted toward its reach, and seconds left to it.
inline double counted(const ScheduleWork* w) { return w ? w->AccumulateDeltaTime().totalSeconds() : -1; }
inline double remaining(const ScheduleWork* w) {
    return w ? (w->ReachTime() - w->StartTime().add(w->AccumulateDeltaTime())).totalSeconds() : -1;
}

// Frames of 0.2 s (the most a work advances in one frame) for a span of play.
inline void play(engine::testing::Harness& h, double seconds) {
    h.runFrames(static_cast<int>(seconds / 0.2 + 0.5), 0.2f);
}

// --- the game's life -------------------------------------------------------

// The game starts as the Init scene starts it: the scheduler's routine, then
// the databases, written on a first start and loaded otherwise.
inline UserDatabaseManager* startGame() {
    GameSchedulerManager::instance()->Initialize();
    UserDatabaseManager* m = UserDatabaseManager::instance();
    m->initialize();
    if (m->isDatasEmpty()) m->saveAllDB();
    else m->loadAllDB();
    return m;
}

// The process ends: its timed works and databases go; the files stay.
inline void closeGame() {
    if (UserDatabaseManager::isInstantiated()) engine::destroyImmediate(UserDatabaseManager::instance()->entity());
    if (GameSchedulerManager::isInstantiated()) engine::destroyImmediate(GameSchedulerManager::instance()->entity());
}

// The data-reload scene: save all, clear the works, load all, save all.
inline void reload(UserDatabaseManager* m) {
    m->saveAllDB();
    GameSchedulerManager::instance()->Dispose();
    m->loadAllDB();
    m->saveAllDB();
}

inline const DateTime kT0(2026, 5, 1, 10, 0, 0);

// --- the layers --------------------------------------------------------------

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadTables(h)); }

    void clearRecords() {
        taps.clear();
        flowtest::SentMsgs::clear();
        flowtest::PlayedSounds::clear();
    }
    size_t countApplied(eMarkerType type) const { return taps.countBadges(type); }
    const std::vector<eMarkerType>& badges() const { return taps.badges.values(); }

    template <class V>
    static V* db(eDB key) {
        V* found = DBHelper::getDB<V>(key);
        EXPECT_NE(found, nullptr);
        return found;
    }

    engine::testing::Harness h;  // first: it resets the world
    GameTaps taps;
};

class DatabaseTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        if (HasFatalFailure()) return;
        newManager();
    }

    // A new manager that has read nothing, and clean records.
    void newManager() {
        m = savetest::freshManager<UserDatabaseManager>();
        clearRecords();
    }
    // A new manager that read the files as they stand.
    void loadFresh() {
        newManager();
        m->loadAllDB();
    }
    // Saves every database, then loads them all into a new manager, as after a restart.
    void restart() {
        m->saveAllDB();
        loadFresh();
    }

    UserDatabaseManager* m = nullptr;
};

// A first start at kT0; the clock is held still unless a test lets it follow the frames.
class GameTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        if (HasFatalFailure()) return;
        h.setClockFollowsFrames(false);
        h.setNow(kT0);
        m = startGame();
        clearRecords();
    }
    // The game is closed, the clock moves on, the game starts again.
    void restartAfter(TimeSpan closed) {
        closeGame();
        h.advanceClock(closed);
        m = startGame();
    }
    GameSchedulerManager* scheduler() const { return GameSchedulerManager::instance(); }

    UserDatabaseManager* m = nullptr;
};

}  // namespace gametest
