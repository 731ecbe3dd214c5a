// Boat builds: started at the marina, finished by the scheduler while the
// game runs or, from the saved start, while it is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/flow/FlowTaps.h"
#include "game/data/db/UserBoatDB.h"

#include "engine/json/Schema.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {
constexpr int kBoat = 2;  // 600 s to build

// As in a tool or at shutdown: the scheduler has gone (or never started).
void stopTheScheduler() {
    if (GameSchedulerManager::isInstantiated()) engine::destroyImmediate(GameSchedulerManager::instance()->entity());
}
}  // namespace

class UserBoatDBTest : public GameTest {};

// A build of 600 s started at kT0, then the game is left in one of several
// ways; what the build looks like after the next start.
TEST_F(UserBoatDBTest, BuildCatchesUpWithTheClockAtLoad) {
    struct Case {
        const char* name;
        double playBefore;  // seconds of play before leaving (clock follows the frames)
        bool reload;  // the data-reload scene instead of a restart
        double away;  // clock seconds while closed (or between save and load)
        bool acquiredAtLoad;
        double countedAfterLoad;  // seconds the re-created work has counted
    };
    const std::vector<Case> cases = {
        {"closed two hours", 0, false, 7200, true, -1},
        {"closed exactly the build time", 0, false, 600, true, -1},
        {"closed five minutes", 0, false, 300, false, 300},
        {"played 100 s, closed 200 s", 100, false, 200, false, 300},
        {"played 100 s, reloaded 200 s later", 100, true, 200, false, 300},
        {"played 100 s, reloaded after the build time", 100, true, 600, true, -1},
        {"clock earlier than the start", 0, false, -3600, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeSave("Boat");
        closeGame();
        h.setNow(kT0);
        m = startGame();
        auto* boats = db<UserBoatDB>(eDB::Boat);
        boats->startWork(kBoat, kT0);
        Json file = savedJson("Boat");
        EXPECT_EQ(file["boats"]["2"]["workTime"], kT0.toString());
        EXPECT_EQ(file["boats"]["2"]["acquired"], false);

        h.setClockFollowsFrames(true);
        play(h, c.playBefore);
        h.setClockFollowsFrames(false);
        EXPECT_FALSE(boats->isAcquired(kBoat));
        clearRecords();
        if (c.reload) {
            m->saveAllDB();
            GameSchedulerManager::instance()->Dispose();
            h.advanceClock(TimeSpan::fromSeconds(c.away));
            m->loadAllDB();
        } else {
            closeGame();
            h.advanceClock(TimeSpan::fromSeconds(c.away));
            m = startGame();
        }
        boats = db<UserBoatDB>(eDB::Boat);
        EXPECT_EQ(boats->isAcquired(kBoat), c.acquiredAtLoad);
        ScheduleWork* work = scheduler()->GetScheduleWork(eScheduler::BuildBoat, kBoat);
        if (c.acquiredAtLoad) {
            EXPECT_FALSE(boats->boats().at(kBoat).workTime.has_value());
            EXPECT_EQ(countApplied(eMarkerType::MarinaAll), 1u);
            EXPECT_EQ(countApplied(eMarkerType::MarinaBoats), 1u);
            EXPECT_EQ(sentCount("MsgUIRefreshBoat"), 1u);
            ASSERT_NE(work, nullptr);
            EXPECT_TRUE(work->IsEnd()) << "ended by the catch-up, removed by the next pass";
            h.runFrame();
            EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::BuildBoat, kBoat), nullptr);
            // Written acquired, without a start, at the next save.
            EXPECT_EQ(savedJson("Boat")["boats"]["2"]["workTime"], kT0.toString());
            m->saveAllDB();
            file = savedJson("Boat");
            EXPECT_TRUE(file["boats"]["2"]["workTime"].is_null());
            EXPECT_EQ(file["boats"]["2"]["acquired"], true);
        } else {
            ASSERT_NE(work, nullptr);
            EXPECT_FALSE(work->IsEnd());
            EXPECT_NEAR(counted(work), c.countedAfterLoad, 0.001);
            EXPECT_EQ(work->StartTime(), c.away < 0 ? h.now() : kT0);
            EXPECT_EQ(countApplied(eMarkerType::MarinaAll), 0u);
            EXPECT_EQ(sentCount("MsgUIRefreshBoat"), 0u);
            // The rest of the build runs on frame time.
            play(h, 600 - c.countedAfterLoad - 0.4);
            EXPECT_FALSE(boats->isAcquired(kBoat));
            play(h, 0.4);
            EXPECT_TRUE(boats->isAcquired(kBoat));
            EXPECT_EQ(savedJson("Boat")["boats"]["2"]["acquired"], true);
        }
    }
}

TEST_F(UserBoatDBTest, EquipSetsTheBoatAndSendsTheFourMessagesInOrder) {
    auto* boats = db<UserBoatDB>(eDB::Boat);
    {
        SaveWrites writes("Boat");
        boats->equip(0);
        boats->equip(-3);
        EXPECT_EQ(writes.count(), 0u);
        EXPECT_TRUE(flowtest::SentMsgs::names().empty());
        EXPECT_EQ(boats->equipId(), 0);
    }
    {
        SaveWrites writes("Boat");
        boats->equip(kBoat);  // not acquired: the marina's cell is what checks that
        EXPECT_EQ(writes.count(), 1u);
        EXPECT_EQ(boats->equipId(), kBoat);
        EXPECT_EQ(flowtest::SentMsgs::names(), (std::vector<std::string>{"MsgUIRefreshBoat", "MsgRefreshMoveEnd",
                                                                         "MsgUIRefreshCarry", "MsgChangeBoat"}));
        EXPECT_EQ(savedJson("Boat")["equipId"], kBoat);
    }
    {
        engine::testing::LogCapture log;
        SaveWrites writes("Boat");
        flowtest::SentMsgs::clear();
        boats->equip(99);  // no such boat
        boats->startWork(99, kT0);
        EXPECT_EQ(writes.count(), 0u);
        EXPECT_EQ(boats->equipId(), kBoat);
        EXPECT_TRUE(boats->boats().find(99) == boats->boats().end());
        EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::BuildBoat, 99), nullptr);
        EXPECT_TRUE(flowtest::SentMsgs::names().empty());
        EXPECT_TRUE(log.contains("boat 99 is not in the tables"));
    }
}

TEST_F(UserBoatDBTest, ABoatTheTablesNoLongerHaveIsDroppedAtLoad) {
    closeGame();
    writeSave("Boat", R"({"equipId":99,"boats":{"1":{"workTime":null,"acquired":true},)"
                      R"("99":{"workTime":null,"acquired":true},)"
                      R"("2":{"workTime":")" +
                          kT0.toString() + R"(","acquired":false}},"isInitialized":true})");
    engine::testing::LogCapture log;
    h.advanceClock(TimeSpan::fromSeconds(60));
    m = startGame();
    auto* boats = db<UserBoatDB>(eDB::Boat);
    EXPECT_TRUE(log.contains("UserBoatDB: boat 99 is not in the tables, dropped"));
    EXPECT_TRUE(log.contains("UserBoatDB: equipped boat 99 is not in the tables, unequipped"));
    EXPECT_EQ(boats->boats().size(), 2u);
    EXPECT_TRUE(boats->isAcquired(1));
    EXPECT_FALSE(boats->isAcquired(99));
    EXPECT_EQ(boats->equipId(), 0);
    EXPECT_NEAR(counted(scheduler()->GetScheduleWork(eScheduler::BuildBoat, kBoat)), 60, 0.001);
    m->saveAllDB();
    Json file = savedJson("Boat");
    EXPECT_FALSE(file["boats"].contains("99"));
    EXPECT_EQ(file["equipId"], 0);
}

TEST_F(UserBoatDBTest, WithoutASchedulerBuildsKeepTheirStartAndChangesStillSave) {
    auto* boats = db<UserBoatDB>(eDB::Boat);
    boats->startWork(kBoat, kT0);
    stopTheScheduler();

    m->loadDB("Boat");  // a build in progress, and no scheduler to run it
    boats = db<UserBoatDB>(eDB::Boat);
    ASSERT_NE(boats, nullptr);
    EXPECT_EQ(boats->boats().at(kBoat).workTime, kT0);
    boats->startWork(1, kT0.addSeconds(5));
    boats->equip(kBoat);
    Json file = savedJson("Boat");
    EXPECT_EQ(file["equipId"], kBoat);
    EXPECT_EQ(file["boats"]["1"]["workTime"], kT0.addSeconds(5).toString()) << "started by the next load";

    // The next start runs both builds from their saved starts.
    restartAfter(TimeSpan::fromSeconds(700));
    boats = db<UserBoatDB>(eDB::Boat);
    EXPECT_TRUE(boats->isAcquired(kBoat));
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::BuildBoat, 1), nullptr);
}
