#pragma once
// The databases of a running game over the fixture tables and the harness's
// scripted clock: start the game, close it (the scheduler and every database
// go with the process, the files stay), move the clock, start it again.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/DateTime.h"
#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "engine/platform/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/core/io/AES.h"
#include "tests/game/flow/FlowTaps.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/tables/FoodItemTable.h"
#include "game/flow/msg/GameMsgManager.h"
#include "tests/game/data/tables/TableFixture.h"
#include "tests/support/GameTaps.h"
#include "game/data/save/SaveFile.h"

namespace offline {

using engine::DateTime;
using engine::TimeSpan;
using engine::json::Json;

// A food of the farm cool-down buff (BuffType 2: 30 s off, for 300 s); the
// shared fixture has only the gold food 4001. Appended to the loaded table
// under an id no other test reads.
inline constexpr int kFarmFood = 4002;

inline bool loadTables(engine::testing::Harness& h) {
    // The settings hold the save key pair: read them before the resource root moves.
    if (!AESSettings::instance()) return false;
    FixtureTableRoot root;
    GameTableManager* tables = GameTableManager::instance();
    if (!tables->isLoaded() && !loadAllTables(h, *tables)) return false;
    if (!tables->existRow(eTable::FoodItem, kFarmFood)) {
        engine::Resources::addText(
            "OfflineTest/FarmFoodItemTable",
            R"([{"id": 4002, "buffTypeLinkId": 2, "needHouseId": 1, "needItemLinkIds": [], "needItemCounts": []}])");
        tables->getTable<FoodItemTable>(eTable::FoodItem)->load("OfflineTest/FarmFoodItemTable", "", "");
    }
    return tables->existRow(eTable::FoodItem, kFarmFood);
}

// The game starts as the Init scene starts it: the scheduler's routine, then
// the databases, written on a first start and loaded otherwise.
inline UserDatabaseManager* startGame() {
    GameSchedulerManager::instance()->Initialize();
    UserDatabaseManager* m = UserDatabaseManager::instance();
    m->initialize();
    if (m->isDatasEmpty())
        m->saveAllDB();
    else
        m->loadAllDB();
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

// The JSON of a database's file; null when there is none or it does not decrypt.
inline Json readFile(const std::string& dbName) {
    auto text = engine::platform::Files::read(DatabaseManagerCore::makePath(dbName));
    if (!text) return Json();
    const AESSettings* aes = AESSettings::instance();
    auto doc = engine::json::parse(TLib::AES::Decode(*text, aes->db().iv, aes->db().key), nullptr);
    return doc ? *doc : Json();
}

// Writes a database's file as the game would, from a JSON text.
inline void writeFile(const std::string& dbName, const std::string& json) {
    const AESSettings* aes = AESSettings::instance();
    engine::platform::Files::writeAtomic(DatabaseManagerCore::makePath(dbName),
                                         SaveFile::encodeText(json, aes->db().iv, aes->db().key), false);
}

// The save is gone, its backup too (a backup alone would be restored at the next load).
inline void removeFile(const std::string& dbName) {
    engine::platform::Files::remove(DatabaseManagerCore::makePath(dbName));
    engine::platform::Files::remove(DatabaseManagerCore::makePath(dbName).string() + ".bak");
}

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

inline const DateTime kT0(2026, 5, 1, 10, 0, 0);

// A first start at kT0 over the fixture tables; the clock is held still
// unless a test lets it follow the frames.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadTables(h));
        h.setClockFollowsFrames(false);
        h.setNow(kT0);
        m = startGame();
        clearRecords();
    }
    void clearRecords() {
        taps.clear();
        flowtest::SentMsgs::clear();
    }
    size_t countApplied(eMarkerType type) const { return taps.countBadges(type); }
    // The game is closed, the clock moves on, the game starts again.
    void restartAfter(TimeSpan closed) {
        closeGame();
        h.advanceClock(closed);
        m = startGame();
    }
    template <class V>
    V* db(eDB key) const {
        V* found = DBHelper::getDB<V>(key);
        EXPECT_NE(found, nullptr);
        return found;
    }
    GameSchedulerManager* scheduler() const { return GameSchedulerManager::instance(); }

    engine::testing::Harness h;   // first: it resets the world
    GameTaps taps;
    UserDatabaseManager* m = nullptr;
};

// Counts the writes of one database's file while it lives.
class Writes {
public:
    explicit Writes(std::string dbName) : m_line("[Save DB] : " + std::move(dbName)) {}
    size_t count() const { return m_log.count(m_line); }

private:
    std::string m_line;
    engine::testing::LogCapture m_log;
};

}  // namespace offline
