// Saves holding dates, durations and counts at the edge of the calendar: the
// databases that restart timed works from them clamp or refuse them with a
// warning, so the game starts and the rest of the save loads.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserMapDB.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Adding even one second to this time passes the end of year 9999, so a work started here has no
// valid end date. The expected warnings below spell the same text out by hand, so both must change
// together.
const std::string kLastSecond = "9999-12-31T23:59:59";
// Printed from TimeSpan's own limit, so the chest case follows the type instead of a copied
// number.
const std::string kMaxSpan = TimeSpan::maxValue().toString();

// Asks for the instance at each call: a pointer kept across closeGame() and startGame() would
// belong to the game that ended.
GameSchedulerManager* works() { return GameSchedulerManager::instance(); }

class EdgeTimeSaveTest : public GameTest {};

}  // namespace

// Each case goes the same round: close the game, put the edge file in place, start, look for the
// warning and run the check, then save, restart and check again. The second check shows that the
// corrected state also survives its own save.
TEST_F(EdgeTimeSaveTest, EdgeValuesAreClampedOrRefusedAndTheGameStarts) {
    struct Case {
        const char* name;
        const char* db;
        std::string file;
        const char* warning;  // the line the database logs
        // Runs twice per case, with a save in between, so it must only read: a change made here
        // would reach the second check.
        std::function<void()> check;  // what the database runs with
    };
    const std::vector<Case> cases = {
        {"a boat build started at the calendar's last second", "Boat",
         R"({"equipId":1,"boats":{"1":{"workTime":null,"acquired":true},"2":{"workTime":")" + kLastSecond +
             R"(","acquired":false}}})",
         "UserBoatDB: the timed work 2 starts at 9999-12-31T23:59:59",
         [] {
             const ScheduleWork* w = works()->GetScheduleWork(eScheduler::BuildBoat, 2);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->StartTime(), kT0);  // restarted from the clock's time
         }},
        {"a chest respawn of the longest duration", "Map",
         R"({"mapChests":{"4":{"startTime":")" + kT0.toString() + R"(","duration":")" + kMaxSpan +
             R"("}},"mapItems":{"6":{"startTime":")" + kLastSecond +
             R"(","duration":"00:01:00"}},)"
             R"("maps":{"1":{"isEntry":true}}})",
         "UserMapDB chest: the timed work 4",
         [] {
             EXPECT_EQ(works()->GetScheduleWork(eScheduler::RespawnChest, 4), nullptr);  // dropped: back at once
             // The chest is refused but the item is kept. Its duration is one minute and only the
             // start is out of reach (23:59:59 plus 00:01:00 falls in year 10000), so moving the
             // start is enough.
             const ScheduleWork* item = works()->GetScheduleWork(eScheduler::RespawnItem, 6);
             ASSERT_NE(item, nullptr);
             EXPECT_EQ(item->StartTime(), kT0);
         }},
        {"a production shortened 2147483647 times", "FarmAnimal",
         R"({"animals":{"1":{"typeId":1,"workTime":")" + kT0.toString() +
             R"(","isWorkComplete":false,"reductionCount":2147483647}}})",
         "UserFarmAnimalDB: farm animal 1 holds 2147483647 shortenings",
         [] {
             const auto* animal = DBHelper::getDB<UserFarmAnimalDB>(eDB::FarmAnimal)->getAnimal(1);
             ASSERT_NE(animal, nullptr);
             // The file says false and the work starts at kT0, so only the shortenings can have
             // finished it.
             EXPECT_TRUE(animal->isWorkComplete);  // shortened past its end: done
         }},
        {"a timed buff started at the calendar's last second", "Buff",
         R"({"timeBuffs":[{"category":0,"idByCategory":4001,"buffTypeId":1,"buffStartTime":")" + kLastSecond +
             R"("}]})",
         "UserBuffDB: the timed work 4001 starts at 9999-12-31T23:59:59",
         [] {
             // The work is found under idByCategory, 4001, not under buffTypeId, 1.
             const ScheduleWork* w = works()->GetScheduleWork(eScheduler::BuffFood, 4001);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->StartTime(), kT0);
         }},
        {"an aquarium whose feeding and production start at the last second", "FishFarm",
         R"({"fishFarms":{"1":{"slotId":1,"chestId":5,"heart":0,"feedStartCoolTime":")" + kLastSecond +
             R"(","slots":[{"fishId":3,"isCollectDone":false,"startHoldingTime":")" + kLastSecond +
             R"(","lastCollectTime":")" + kLastSecond + R"("}]}}})",
         "UserFishFarmDB feeding: the timed work 1 starts at 9999-12-31T23:59:59",
         [] {
             const ScheduleWork* feed = works()->GetScheduleWork(eScheduler::AdsFeed, 1);
             ASSERT_NE(feed, nullptr);
             EXPECT_EQ(feed->StartTime(), kT0);
             // The file holds one fish, so one production work must remain even though both of its
             // times are at the edge.
             EXPECT_EQ(works()->GetScheduleWorkCount(eScheduler::HeartCollectTime), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeGame();
        writeSave(c.db, c.file);
        // Opened before the start to catch what loading logs, and anew for each case so that an
        // earlier warning cannot satisfy this one.
        engine::testing::LogCapture log;
        ASSERT_NO_THROW(m = startGame());
        EXPECT_TRUE(log.contains(c.warning));
        // The edge database loaded from its file: nothing was set aside.
        EXPECT_FALSE(engine::platform::Files::exists(DatabaseManagerCore::makePath(c.db).string() + ".damaged"));
        // A failed ASSERT inside the check leaves only the lambda, so the loop still goes on to
        // the save and the clean-up.
        c.check();
        // Saving and loading again gives the same sound values.
        m->saveAllDB();
        closeGame();
        ASSERT_NO_THROW(m = startGame());
        c.check();
        removeSave(c.db);
    }
}
