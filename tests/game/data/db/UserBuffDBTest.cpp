// Buffs of food and decorations: timed buffs run on timers of their own kinds
// and end by their saved start, also while the game is closed; fixed buffs
// come from the completed decorations at every load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/db/UserBuffDB.h"

#include "engine/json/Schema.h"
#include "game/data/db/UserDecoDB.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {
// Follows food and decoration buffs through play, closing and loading, and checks three views
// against each other: the list of timed buffs with its save, the timer in the scheduler and the
// summed value per buff type. addBuff stamps the start from the clock, writes the save and creates
// a timer under the category's scheduler kind and the buff's id; a load picks the timer up from
// the saved start. Frames and clock move separately here: play runs the timers, while restartAfter
// and advanceClock move the clock. Databases are fetched again after a restart or reload.
constexpr int kGoldFood = 4001;  // FishGoldUp +10 for 600 s
constexpr int kExpDeco = 1;  // ExpUp +5, fixed
constexpr int kTimedDeco = 2;  // its buff has a duration
}  // namespace

class UserBuffDBTest : public GameTest {};

// The gold food eaten at kT0 (600 s), the game closed and started again.
TEST_F(UserBuffDBTest, AFoodBuffEndsByItsSavedStartWhileTheGameIsClosed) {
    // For a kept buff, remaining is 600 less away, so 200 s closed leaves 400 s. In the other rows
    // it goes unused, since the loop moves on before reading it.
    struct Case {
        const char* name;
        double away;
        bool kept;
        double remaining;  // of its timer after the load
    };
    // 599 and 600 mark the edge: with one second left the buff is kept, at exactly its duration it
    // is gone.
    const std::vector<Case> cases = {
        {"closed 200 s", 200, true, 400},
        {"closed 599 s", 599, true, 1},
        {"closed exactly its duration", 600, false, 0},
        {"closed 11 minutes", 660, false, 0},
        {"closed a day", 86400, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The former case left a save and a later clock. Both are reset before the start, because
        // the saved start is compared with kT0 below.
        removeSave("Buff");
        closeGame();
        h.setNow(kT0);
        m = startGame();
        db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, kGoldFood);
        Json saved = savedJson("Buff")["timeBuffs"];
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0]["category"], 0);
        EXPECT_EQ(saved[0]["idByCategory"], kGoldFood);
        EXPECT_EQ(saved[0]["buffTypeId"], 1);
        EXPECT_EQ(saved[0]["buffStartTime"], kT0.toString());

        restartAfter(TimeSpan::fromSeconds(c.away));
        auto* buffs = db<UserBuffDB>(eDB::Buff);
        ScheduleWork* timer = scheduler()->GetScheduleWork(eScheduler::BuffFood, kGoldFood);
        EXPECT_EQ(buffs->timeBuffs().size(), c.kept ? 1u : 0u);
        EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FishGoldUp), c.kept ? 10.f : 0.f);
        if (!c.kept) {
            // Two outcomes count as no running timer: no work under this key, or an ended one
            // still listed. As it may be null, the case stops here.
            EXPECT_TRUE(timer == nullptr || timer->IsEnd());
            continue;
        }
        // Resumed from its start, not restarted for a full duration.
        ASSERT_NE(timer, nullptr);
        // After 200 s away a resumed timer shows kT0 and 400 s left; a restarted one would show
        // kT0 plus 200 and 600 s.
        EXPECT_EQ(timer->StartTime(), kT0);
        EXPECT_NEAR(remaining(timer), c.remaining, 0.001);
        play(h, c.remaining);
        EXPECT_TRUE(buffs->timeBuffs().empty());
        EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FishGoldUp), 0.f);
        // Not saved at its end: the file lists it until the next save, and
        // the next load drops it by its start.
        EXPECT_EQ(savedJson("Buff")["timeBuffs"].size(), 1u);
        // The play moved frames and not the clock, which still reads kT0 plus away. Adding
        // remaining brings it to the buff's end, 200 + 400 = 600, so the load finds the listed
        // buff expired.
        restartAfter(TimeSpan::fromSeconds(c.remaining));  // the clock time of that play
        EXPECT_TRUE(db<UserBuffDB>(eDB::Buff)->timeBuffs().empty());
    }
}

TEST_F(UserBuffDBTest, BuffTimersDoNotShareKeysWithTheRespawnWorks) {
    EXPECT_EQ(UserBuffDB::getSchedulerType(eBuffCategory::Food), eScheduler::BuffFood);
    EXPECT_EQ(UserBuffDB::getSchedulerType(eBuffCategory::Deco), eScheduler::BuffDeco);
    // A fish whose uid is the food's id is waiting to come back.
    int fishBack = 0;
    // The same id under another kind, with 60 s against the food's 600 s, so that a shared key
    // would show in the checks below. The callback writes to the local fishBack, so it has to run
    // before this test returns.
    scheduler()->CreateScheduler(
        eScheduler::RespawnFish, kGoldFood, kT0, TimeSpan::fromSeconds(60), [&](int) { ++fishBack; }, false);
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    buffs->addBuff(eBuffCategory::Food, kGoldFood);
    ScheduleWork* timer = scheduler()->GetScheduleWork(eScheduler::BuffFood, kGoldFood);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->IntervalTime(), TimeSpan::fromSeconds(600));
    ASSERT_NE(scheduler()->GetScheduleWork(eScheduler::RespawnFish, kGoldFood), nullptr);
    EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::RespawnFish, kGoldFood)->IntervalTime(),
              TimeSpan::fromSeconds(60));
    // At 60 s the fish comes back and the buff goes on; 540 s more complete its 600. fishBack
    // staying at 1 shows that the buff's end does not run the fish's callback.
    play(h, 60);
    EXPECT_EQ(fishBack, 1);
    EXPECT_EQ(buffs->timeBuffs().size(), 1u);
    play(h, 540);
    EXPECT_TRUE(buffs->timeBuffs().empty());
    EXPECT_EQ(fishBack, 1);
}

TEST_F(UserBuffDBTest, EatingAgainReplacesTheBuffOfTheSameTypeAndOtherTypesAddUp) {
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    buffs->addBuff(eBuffCategory::Food, kGoldFood);
    buffs->addBuff(eBuffCategory::Food, kFarmFood);
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FishGoldUp), 10.f);
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FarmCooltimeDown), 30.f);
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::ExpUp), 0.f);

    // The frames bring the first timer down to 500 s, and the clock gives the second meal its
    // start at kT0 plus 100.
    play(h, 100);
    h.advanceClock(TimeSpan::fromSeconds(100));
    buffs->addBuff(eBuffCategory::Food, kGoldFood);  // the same food again: afresh from now
    // The old entry goes and the new one is appended, so the order turns from gold, farm into
    // farm, gold. The value stays 10, not 20: one buff per type counts.
    ASSERT_EQ(buffs->timeBuffs().size(), 2u);
    EXPECT_EQ(buffs->timeBuffs()[0].idByCategory, kFarmFood);
    EXPECT_EQ(buffs->timeBuffs()[1].idByCategory, kGoldFood);
    EXPECT_EQ(buffs->timeBuffs()[1].buffStartTime, kT0.addSeconds(100));
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FishGoldUp), 10.f);
    ScheduleWork* timer = scheduler()->GetScheduleWork(eScheduler::BuffFood, kGoldFood);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->StartTime(), kT0.addSeconds(100));
    // A timer left from the first meal would show 500 s.
    EXPECT_NEAR(remaining(timer), 600, 0.001);
    Json saved = savedJson("Buff")["timeBuffs"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1]["buffStartTime"], kT0.addSeconds(100).toString());

    // Removing a buff by hand takes its value, its timer and its saved entry at once, unlike
    // running out, which leaves the file as it was.
    buffs->removeTimeBuff(eBuffCategory::Food, kFarmFood);
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FarmCooltimeDown), 0.f);
    EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::BuffFood, kFarmFood), nullptr);
    EXPECT_EQ(savedJson("Buff")["timeBuffs"].size(), 1u);
    {
        SaveWrites writes("Buff");
        buffs->removeTimeBuff(eBuffCategory::Food, kFarmFood);  // nothing left to remove
        engine::testing::LogCapture log;
        buffs->addBuff(eBuffCategory::Food, 9999);  // no such food
        EXPECT_TRUE(log.contains("UserBuffDB: buff of category 0 and id 9999 is not in the tables, not added"));
        EXPECT_EQ(writes.count(), 0u);
        EXPECT_EQ(buffs->timeBuffs().size(), 1u);
    }
}

TEST_F(UserBuffDBTest, CompletedDecorationsGiveFixedBuffsFromTheNextLoad) {
    auto* decos = db<UserDecoDB>(eDB::Deco);
    decos->complete(kExpDeco);
    decos->complete(kTimedDeco);
    EXPECT_FLOAT_EQ(db<UserBuffDB>(eDB::Buff)->getBuffValue(eBuffType::ExpUp), 0.f) << "only from the next load";
    reload(m);
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    // Both decorations are complete, so the duration alone decides which one is listed here.
    ASSERT_EQ(buffs->fixedBuffs().size(), 1u) << "a decoration whose buff has a duration gives none";
    EXPECT_EQ(buffs->fixedBuffs()[0].category, eBuffCategory::Deco);
    EXPECT_EQ(buffs->fixedBuffs()[0].idByCategory, kExpDeco);
    EXPECT_EQ(buffs->fixedBuffs()[0].buffTypeId, 3);
    EXPECT_FALSE(buffs->fixedBuffs()[0].buffStartTime.has_value());
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::ExpUp), 5.f);
    // Fixed buffs are worked out from the decorations at load, so the file has no key for them.
    EXPECT_FALSE(savedJson("Buff").contains("fixedBuffs"));
    EXPECT_TRUE(savedJson("Buff")["timeBuffs"].empty());
}

TEST_F(UserBuffDBTest, BuffsTheTablesNoLongerHaveAreDroppedAtLoad) {
    closeGame();
    const std::string start = kT0.toString();
    // The second entry pairs the known food id 4001 with category 7, the third with category 0:
    // category and id must name a buff together.
    writeSave("Buff", R"({"timeBuffs":[)"
                      R"({"category":0,"idByCategory":9999,"buffTypeId":1,"buffStartTime":")" +
                          start +
                          R"("},)"
                          R"({"category":7,"idByCategory":4001,"buffTypeId":1,"buffStartTime":")" +
                          start +
                          R"("},)"
                          R"({"category":0,"idByCategory":4001,"buffTypeId":1,"buffStartTime":")" +
                          start +
                          R"("}],)"
                          R"("isInitialized":true})");
    engine::testing::LogCapture log;
    // 60 of the 600 s pass before the load, which leaves the surviving timer the 540 s checked
    // below.
    h.advanceClock(TimeSpan::fromSeconds(60));
    m = startGame();
    auto* buffs = db<UserBuffDB>(eDB::Buff);
    EXPECT_TRUE(log.contains("UserBuffDB: buff of category 0 and id 9999 is not in the tables, dropped"));
    EXPECT_TRUE(log.contains("UserBuffDB: buff of category 7 and id 4001 is not in the tables, dropped"));
    ASSERT_EQ(buffs->timeBuffs().size(), 1u);
    EXPECT_EQ(buffs->timeBuffs()[0].idByCategory, kGoldFood);
    EXPECT_FLOAT_EQ(buffs->getBuffValue(eBuffType::FishGoldUp), 10.f);
    EXPECT_NEAR(remaining(scheduler()->GetScheduleWork(eScheduler::BuffFood, kGoldFood)), 540, 0.001);
    EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::BuffFood, 9999), nullptr);
}
