// Farm animals: upgrades that breed and raise them, and productions that
// finish by frame time or, from their saved start, while the game is closed,
// shortened by adverts and by the farm cool-down buff.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/db/UserBuffDB.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/tables/BuffTypeTable.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {
constexpr int kChick = 1;  // place 1: chick (60 s, skip 30) -> hen
constexpr int kCow = 2;  // place 2: cow (300 s, skip 60)

std::map<int, int> kinds(const UserFarmAnimalDB& db) {
    std::map<int, int> out;
    for (const auto& [id, animal] : db.animals()) out[id] = animal.typeId;
    return out;
}

std::vector<std::string> eventValues(const GameTaps& taps) {
    std::vector<std::string> out;
    for (const auto& e : taps.events) {
        EXPECT_EQ(e.name, "EventFarmAnimal");
        EXPECT_EQ(e.parameterName, "BreedAnimal");
        out.push_back(e.parameterValue);
    }
    return out;
}
}  // namespace

class UserFarmAnimalDBTest : public GameTest {};

TEST_F(UserFarmAnimalDBTest, UpgradeBreedsAndRaisesAnimalsOneKindPerCall) {
    struct Step {
        int farmId;
        std::map<int, int> kinds;
        std::vector<std::string> events;
        std::vector<std::string> traces;
    };
    const std::vector<Step> steps = {
        {0, {}, {}, {}},
        {1, {{kChick, 1}}, {"Id_1"}, {"Upgrade Complete [Animal Chicken]"}},
        {1, {{kChick, 1}}, {}, {}},  // the hen needs farm 2
        {3,
         {{kChick, 2}, {kCow, 3}},
         {"Id_2", "Id_3"},
         {"Upgrade Complete [Animal Chicken]", "Upgrade Complete [Animal Cow]"}},
        {3, {{kChick, 2}, {kCow, 3}}, {}, {}},  // last kinds
    };
    auto* farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.farmId);
        clearRecords();
        engine::testing::LogCapture log;
        SaveWrites writes("FarmAnimal");
        farm->upgrade(s.farmId);
        EXPECT_EQ(writes.count(), 1u) << "saved once, also when nothing changed";
        EXPECT_EQ(kinds(*farm), s.kinds);
        EXPECT_EQ(eventValues(taps), s.events);
        EXPECT_EQ(log.count("Upgrade Complete"), s.traces.size());
        for (const auto& t : s.traces) EXPECT_TRUE(log.contains(t)) << t;
        Json file = savedJson("FarmAnimal");
        EXPECT_EQ(file["animals"].size(), s.kinds.size());
        for (const auto& [id, type] : s.kinds) EXPECT_EQ(file["animals"][std::to_string(id)]["typeId"], type);
    }
}

// The cool-down buffs as their rows give them: seconds off, or a fraction of
// the production off; never the whole production, and never longer.
TEST_F(UserFarmAnimalDBTest, ProductionTimeIsTheKindsTimeLessTheCoolDownBuffsInWholeSecondsAndAtLeastOne) {
    struct Case {
        int typeId;  // 1: 60 s, 3: 300 s
        float seconds, fraction;
        double interval;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, 60},      {1, 0.5f, 0, 59},   {1, 30, 0, 30},      {3, 30, 0, 270},
        {3, 0, 0.1f, 270},  {1, 0, 0.25f, 45},  {3, 30, 0.1f, 240},  {3, 0, 0.333f, 200},
        {1, 59, 0, 1},      {1, 60, 0, 1},      {1, 100, 0, 1},      {1, 0, 1, 1},
        {1, 0, 2.5f, 1},    {1, 30, 0.5f, 1},   {1, -10, 0, 60},     {1, 0, -0.5f, 60},
        {99, 30, 0.1f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.typeId) + ": " + std::to_string(c.seconds) + " s, " + std::to_string(c.fraction));
        EXPECT_EQ(UserFarmAnimalDB::workInterval(c.typeId, {c.seconds, c.fraction}), TimeSpan::fromSeconds(c.interval));
    }
}

// The farm food's buff row read as seconds and, patched, as a fraction: a
// cow's production (300 s) started with it runs as long as the row means.
TEST_F(UserFarmAnimalDBTest, AStartedProductionReadsTheBuffRowsValueTypeAsSecondsOrFraction) {
    struct Case {
        eBuffValueType type;
        float value;
        double interval;
    };
    h.setNow(kT0);
    auto* farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    farm->upgrade(3);
    for (const Case& c : std::vector<Case>{{eBuffValueType::Sec, 30, 270},
                                            {eBuffValueType::Percent, 0.25f, 225},
                                            {eBuffValueType::Sec, 900, 1},
                                            {eBuffValueType::Percent, 1.5f, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.value));
        RowPatch<BuffTypeRow> row(eTable::BuffType, 2);
        row->buffValueType = c.type;
        row->buffValue = c.value;
        db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, kFarmFood);
        farm->startWork(kCow, kT0);
        EXPECT_NEAR(remaining(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow)), c.interval, 0.001);
        db<UserBuffDB>(eDB::Buff)->removeTimeBuff(eBuffCategory::Food, kFarmFood);
        farm->clearWork(kCow);
        scheduler()->RemoveScheduleWork(eScheduler::MakeIngredient, kCow);
    }
}

// A cow's production (300 s, 60 s off per advert) started at kT0, the game
// closed and started again; the farm food's buff (30 s off, for 300 s) eaten
// just before when asked.
TEST_F(UserFarmAnimalDBTest, ProductionCatchesUpAtLoadWithAndWithoutTheCoolDownBuff) {
    struct Case {
        const char* name;
        bool buff;
        int reductions;
        double away;
        bool complete;
        double remaining;  // seconds left after the load
    };
    const std::vector<Case> cases = {
        {"plain, 100 s", false, 0, 100, false, 200},
        {"shortened, 100 s", false, 1, 100, false, 140},
        {"shortened twice, 100 s", false, 2, 100, false, 80},
        {"shortened, 250 s", false, 1, 250, true, 0},
        {"buff, 100 s", true, 0, 100, false, 170},
        {"buff, shortened, 100 s", true, 1, 100, false, 110},
        {"buff, shortened, 220 s", true, 1, 220, true, 0},
        {"buff, 280 s", true, 0, 280, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"FarmAnimal", "Buff"}) removeSave(name);
        closeGame();
        h.setNow(kT0);
        m = startGame();
        auto* farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
        farm->upgrade(3);
        if (c.buff) db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, kFarmFood);
        farm->startWork(kCow, kT0);
        for (int i = 0; i < c.reductions; ++i) farm->reductWorkTime(kCow);
        const double interval = 300 - (c.buff ? 30 : 0) - 60 * c.reductions;
        EXPECT_NEAR(remaining(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow)), interval, 0.001);
        Json file = savedJson("FarmAnimal")["animals"]["2"];
        EXPECT_EQ(file["workTime"], kT0.toString());
        EXPECT_EQ(file["reductionCount"], c.reductions);

        clearRecords();
        restartAfter(TimeSpan::fromSeconds(c.away));
        farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
        const UserFarmAnimalDB::Animal* cow = farm->getAnimal(kCow);
        ASSERT_NE(cow, nullptr);
        EXPECT_EQ(cow->isWorkComplete, c.complete);
        ScheduleWork* work = scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow);
        ASSERT_NE(work, nullptr);
        if (c.complete) {
            EXPECT_FALSE(cow->workTime.has_value());
            EXPECT_TRUE(work->IsEnd());
            EXPECT_EQ(countApplied(eMarkerType::EachFarmItem), 1u);
            m->saveAllDB();
            EXPECT_EQ(savedJson("FarmAnimal")["animals"]["2"]["isWorkComplete"], true);
            continue;
        }
        // The work starts earlier by the shortenings; the stored start stays.
        EXPECT_EQ(cow->workTime, kT0);
        EXPECT_EQ(work->StartTime(), kT0.addSeconds(-60.0 * c.reductions));
        EXPECT_NEAR(remaining(work), c.remaining, 0.001);
        EXPECT_EQ(countApplied(eMarkerType::EachFarmItem), 0u);
        // A reload gives the same production as the start-up did.
        reload(m);
        farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
        work = scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow);
        EXPECT_NEAR(remaining(work), c.remaining, 0.001);
        EXPECT_EQ(savedJson("FarmAnimal")["animals"]["2"]["workTime"], kT0.toString());
        // The rest runs on frame time.
        play(h, c.remaining - 0.2);
        EXPECT_FALSE(farm->getAnimal(kCow)->isWorkComplete);
        play(h, 0.2);
        EXPECT_TRUE(farm->getAnimal(kCow)->isWorkComplete);
        EXPECT_EQ(countApplied(eMarkerType::EachFarmItem), 1u);
        EXPECT_EQ(savedJson("FarmAnimal")["animals"]["2"]["isWorkComplete"], true);
    }
}

TEST_F(UserFarmAnimalDBTest, ShorteningCompletingAndCollecting) {
    auto* farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    farm->upgrade(1);
    {
        SaveWrites writes("FarmAnimal");
        farm->reductWorkTime(kChick);  // no production: still counted
        EXPECT_EQ(writes.count(), 1u);
        EXPECT_EQ(farm->getAnimal(kChick)->reductionCount, 1);
        farm->reductWorkTime(kCow);  // no such animal
        farm->startWork(kCow, kT0);
        farm->completeWork(kCow);
        farm->clearWork(kCow);
        EXPECT_EQ(writes.count(), 1u);
        EXPECT_EQ(farm->getAnimal(kCow), nullptr);
        EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow), nullptr);
    }
    farm->clearWork(kChick);
    farm->startWork(kChick, kT0);
    farm->reductFullWorkTime(kChick);  // reaches at the next update
    EXPECT_EQ(farm->getAnimal(kChick)->reductionCount, 1);
    EXPECT_FALSE(farm->getAnimal(kChick)->isWorkComplete);
    clearRecords();
    h.runFrame();
    EXPECT_TRUE(farm->getAnimal(kChick)->isWorkComplete);
    EXPECT_FALSE(farm->getAnimal(kChick)->workTime.has_value());
    EXPECT_EQ(countApplied(eMarkerType::EachFarmItem), 1u);
    EXPECT_EQ(savedJson("FarmAnimal")["animals"]["1"]["isWorkComplete"], true);

    farm->clearWork(kChick);
    Json chick = savedJson("FarmAnimal")["animals"]["1"];
    EXPECT_EQ(chick["isWorkComplete"], false);
    EXPECT_EQ(chick["reductionCount"], 0);
    EXPECT_TRUE(chick["workTime"].is_null());
}

TEST_F(UserFarmAnimalDBTest, AnimalsTheTablesNoLongerHaveAreDroppedAtLoad) {
    closeGame();
    const std::string start = kT0.toString();
    writeSave("FarmAnimal", R"({"animals":{)"
                            R"("1":{"typeId":1,"workTime":")" +
                                start +
                                R"(","isWorkComplete":false,"reductionCount":0},)"
                                R"("2":{"typeId":77,"workTime":")" +
                                start +
                                R"(","isWorkComplete":false,"reductionCount":0},)"
                                R"("9":{"typeId":1,"workTime":")" +
                                start +
                                R"(","isWorkComplete":false,"reductionCount":0}},)"
                                R"("isInitialized":true})");
    engine::testing::LogCapture log;
    h.advanceClock(TimeSpan::fromSeconds(10));
    m = startGame();
    auto* farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    EXPECT_TRUE(log.contains("UserFarmAnimalDB: farm animal 9 is not in the tables, dropped"));
    EXPECT_TRUE(log.contains("UserFarmAnimalDB: farm animal 2 of kind 77 is not in the tables, dropped"));
    EXPECT_EQ(kinds(*farm), (std::map<int, int>{{kChick, 1}}));
    EXPECT_NEAR(remaining(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kChick)), 50, 0.001);
    EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, 9), nullptr);
    EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, 2), nullptr);
}

// The farm food's buff (30 s off, for 300 s) eaten at kT0 and a cow's
// production (300 s) started at kT0 + 100 s with it; the game is in the
// background until kT0 + 380 s, so the previous buff database still holds
// the buff while the clock has passed its end. The reload's productions are
// made with the cool-down of the buff database the reload loaded.
TEST_F(UserFarmAnimalDBTest, AReloadsProductionsSeeTheLoadedBuffDatabase) {
    auto* farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    farm->upgrade(3);
    db<UserBuffDB>(eDB::Buff)->addBuff(eBuffCategory::Food, kFarmFood);
    farm->startWork(kCow, kT0.addSeconds(100));
    EXPECT_NEAR(remaining(scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow)), 270, 0.001);
    h.advanceClock(TimeSpan::fromSeconds(380));  // no frames: the buff's timer stood still
    ASSERT_FLOAT_EQ(db<UserBuffDB>(eDB::Buff)->getBuffValue(eBuffType::FarmCooltimeDown), 30.f);

    reload(m);
    EXPECT_FLOAT_EQ(db<UserBuffDB>(eDB::Buff)->getBuffValue(eBuffType::FarmCooltimeDown), 0.f);
    farm = db<UserFarmAnimalDB>(eDB::FarmAnimal);
    EXPECT_FALSE(farm->getAnimal(kCow)->isWorkComplete) << "280 s of a 300 s production";
    ScheduleWork* work = scheduler()->GetScheduleWork(eScheduler::MakeIngredient, kCow);
    ASSERT_NE(work, nullptr);
    EXPECT_NEAR(remaining(work), 20, 0.001);
    EXPECT_EQ(savedJson("FarmAnimal")["animals"]["2"]["isWorkComplete"], false);
}
