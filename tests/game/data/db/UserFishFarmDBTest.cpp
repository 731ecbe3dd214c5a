// The aquarium database: hearts across a closed game and resumes, feeding,
// moving and selling fish, the chest chain, the uid pool, and saves that
// name rows the tables no longer have.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/json/Schema.h"
#include "engine/testing/Harness.h"
#include "tests/game/flow/FlowTaps.h"
#include "game/data/settings/AESSettings.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIRefreshFishFarmSlot.h"
#include "tests/support/GameTaps.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/game/data/tables/TableFixture.h"
#include "game/data/save/SaveFile.h"

using engine::DateTime;
using engine::TimeSpan;
using engine::json::Json;
using engine::testing::Harness;
using engine::testing::LogCapture;
using Slot = UserFishFarmDB::Slot;

namespace {

constexpr float kStep = 0.2f;  // the largest step a timed work takes: frames and clock move alike

const DateTime kT0(2026, 5, 1, 10, 0, 0);
// Times in the cases are offsets from 10:00, so at(25) is 10:25 and at(0, 30) is 10:00:30.
DateTime at(int minutes, int seconds = 0) { return kT0.addMinutes(minutes).addSeconds(seconds); }

// Fish of the test tables: 101 gives 2 hearts every 10 minutes for an hour,
// 102 gives 1 heart every minute for 5 minutes.
constexpr int kSlowFish = 101;
constexpr int kQuickFish = 102;

// Reads the unpatched text from the test data directory. A file that can't be opened yields an
// empty string, so a wrong table name shows up in the parse that follows, not here.
std::string fixtureText(const std::string& table) {
    std::ifstream in(std::string(WM_TEST_DATA) + "/tables/Table/" + table + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shared fixture tables with the rows the aquarium needs added, so that
// suites which load the tables first still see the rows they expect.
void addTableOverrides() {
    // Appends the rows to a parsed copy and registers the result under the table's own resource
    // name. Nothing is replaced by id, so a new row needs an id that the fixture table does not
    // use yet.
    auto extend = [](const std::string& table, const std::string& rows) {
        Json j = Json::parse(fixtureText(table));
        for (auto& row : Json::parse(rows)) j.push_back(row);
        engine::Resources::addText("Table/" + table, j.dump());
    };
    extend("CommonTable", R"([{"id": 23, "value": "1"}])");
    // Aquarium 3 starts on slot row 10, which is also its last. Its 200 slots match the size of
    // the uid pool, so this one aquarium can use up all the uids.
    extend("FishFarmTable", R"([{"id": 3, "nameLinkId": 403, "iconName": "icon_aquarium3", "needUserLevel": 1,
        "mapResId": 30103, "chestLinkIds": [7], "defaultSlotLinkId": 10, "maxSlotLinkId": 10, "feedTime": 60.0}])");
    extend("FishFarmSlotTable",
           R"([{"id": 10, "nextId": 0, "needItemLinkIds": [], "needItemCounts": [], "slotCount": 200}])");
    // An uninterrupted production of fish 101 is 3600 / 600 = 6 intervals, 12 hearts; one of fish
    // 102 is 300 / 60 = 5 intervals, 5 hearts. The heart counts expected below follow from these
    // rows.
    extend("FishTable", R"([
        {"id": 101, "active": true, "resId": 34101, "spriteName": "fish_101", "fishType": 1, "nameId": 540101,
         "descId": 541101, "fishGradeType": 2, "power": 5.0, "exp": 1, "price": 10, "habitatMapIds": [1],
         "heart": 2, "heartIntervalTime": 600.0, "heartCoolTime": 3600.0},
        {"id": 102, "active": true, "resId": 34102, "spriteName": "fish_102", "fishType": 1, "nameId": 540102,
         "descId": 541102, "fishGradeType": 1, "power": 5.0, "exp": 1, "price": 10, "habitatMapIds": [1],
         "heart": 1, "heartIntervalTime": 60.0, "heartCoolTime": 300.0}])");
}

// Gives each test tables with the added aquarium rows, a new game at 10:00 and a clock that stands
// still unless the test moves it. A test can jump the clock with setNow, which runs no frames, or
// play frames and clock together with playUntil; timed works react differently to the two.
class UserFishFarmDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        AESSettings::instance();  // read from the shipped settings before the table root moves
        m_root = std::make_unique<FixtureTableRoot>();
        addTableOverrides();
        // A table manager of this suite's own: the aquarium rows above must be in it.
        GameTableManager::resetInstance();
        GameTableManager* tables = GameTableManager::instance();
        ASSERT_TRUE(loadAllTables(h, *tables));
        // Stops the test early if the added rows did not reach the table manager; the heart counts
        // would otherwise fail with no hint of the cause.
        ASSERT_TRUE(tables->existRow(eTable::Fish, kSlowFish) && tables->existRow(eTable::FishFarm, 3));
        // With the clock detached, a single runFrame lets the scheduler tidy up ended works
        // without moving the time that the expectations are based on.
        h.setClockFollowsFrames(false);
        h.setNow(kT0);
        GameSchedulerManager::instance()->Initialize();
        savetest::freshManager<UserDatabaseManager>();
        // The message record is reached through static calls and is not part of the fixture, so it
        // has to be emptied here.
        flowtest::SentMsgs::clear();
        taps.clear();
    }

    // The next suite must not see this suite's extra rows.
    void TearDown() override { GameTableManager::resetInstance(); }

    // Looks the database up through the current manager on each call. After a restart the manager
    // is a new one, so a pointer or slot reference taken before must not be used any more.
    UserFishFarmDB* db() { return UserDatabaseManager::instance()->getDB<UserFishFarmDB>("FishFarm"); }
    GameSchedulerManager* works() { return GameSchedulerManager::instance(); }
    ScheduleWork* work(eScheduler kind, int uid) { return works()->GetScheduleWork(kind, uid); }

    // The game closes: its works go with the process; a new one loads the file.
    UserFishFarmDB* restartAt(DateTime now) {
        // Nothing is saved here, so the new database sees just what the test or the database
        // itself wrote earlier. The old works go before the load because loading makes works under
        // the same kinds and uids. The clock is set before the load too, since the load credits
        // hearts up to the current time.
        works()->Dispose();
        h.setNow(now);
        auto* manager = savetest::freshManager<UserDatabaseManager>();
        manager->loadDB("FishFarm");
        return db();
    }

    // Frames (and the clock with them) until the given time.
    void playUntil(DateTime until) {
        h.setClockFollowsFrames(true);
        // From 10:00 to 10:25 this is 1500 / 0.2 = 7500 frames. 0.2f is slightly more than 0.2, so
        // the quotient can land just below 7500, and the cast alone would cut it to 7499; adding
        // 0.5 rounds to the nearest frame.
        const auto frames = static_cast<int>((until - h.now()).totalSeconds() / kStep + 0.5);
        h.runFrames(frames, kStep);
        h.setClockFollowsFrames(false);
    }

    // Decodes the file as it is on disk, so a test can tell what was saved from what is merely in
    // memory. Without any text the result is a null Json.
    Json savedJson() {
        const std::string text = savetest::readSave(h.dataDir() / "FishFarmDB.sav", AESSettings::instance()->db().key,
                                                    AESSettings::instance()->db().iv);
        return text.empty() ? Json() : Json::parse(text);
    }

    // Counts the messages for one uid since the record was last cleared. Cases run in a loop reuse
    // uid 1, so they must clear the record first.
    int refreshMessages(int uid) {
        int n = 0;
        for (const auto& m : flowtest::SentMsgs::of<MsgUIRefreshFishFarmSlot>()) n += m->slotUID == uid;
        return n;
    }

    Harness h;
    GameTaps taps;
    // Created in SetUp, not in the constructor, because it moves the table root and the AES
    // settings have to be read before that.
    std::unique_ptr<FixtureTableRoot> m_root;
};

}  // namespace

TEST_F(UserFishFarmDBTest, ANewGameHasTheDefaultAquariumWithEmptySlots) {
    UserFishFarmDB* d = db();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fishFarms().size(), 1u);
    EXPECT_TRUE(d->containFishFarm(1));
    EXPECT_EQ(d->getSlotId(1), 1);
    EXPECT_EQ(d->getChestId(1), 5);
    EXPECT_EQ(d->getCurSlotCount(1), 3);
    EXPECT_EQ(d->maxSlotCount(1), 5);
    EXPECT_EQ(d->curFishFarmId, 1);
    // Empty slots take no uid, so the whole pool is still free.
    EXPECT_EQ(d->freeUidCount(), UserFishFarmDB::PoolSize);

    UserDatabaseManager::instance()->saveAllDB();
    // An empty slot is stored as fish 0 with its collection done and both times at the minimum
    // date, the same state a slot returns to after its fish is sold.
    const Json slot = R"({"fishId":0,"isCollectDone":true,"startHoldingTime":"0001-01-01T00:00:00",
                         "lastCollectTime":"0001-01-01T00:00:00"})"_json;
    Json expected = Json::object();
    expected["isInitialized"] = true;
    expected["fishFarms"]["1"] = {{"slotId", 1},
                                  {"chestId", 5},
                                  {"heart", 0},
                                  {"feedStartCoolTime", nullptr},
                                  {"slots", Json::array({slot, slot, slot})}};
    // Both sides are turned into text and parsed again as nlohmann::json, which sorts object
    // members by key, so the order of insertion cannot make them differ.
    EXPECT_EQ(nlohmann::json::parse(savedJson().dump()), nlohmann::json::parse(expected.dump()))
        << "member order carries no meaning";
}

// An aquarium that is not held answers with zeros, empty lists or null. It also counts as full, so
// a check for free room turns it down.
TEST_F(UserFishFarmDBTest, QueriesOfAnAquariumNotHeld) {
    const UserFishFarmDB* d = db();
    EXPECT_FALSE(d->containFishFarm(2));
    EXPECT_EQ(d->getFishCount(2), 0);
    EXPECT_EQ(d->getCurSlotCount(2), 0);
    EXPECT_EQ(d->maxSlotCount(2), 5) << "read from the table only";
    EXPECT_TRUE(d->isFullFish(2));
    EXPECT_TRUE(d->getSlotEnumerator(2).empty());
    EXPECT_EQ(d->getSlot(2, 0), nullptr);
    EXPECT_EQ(d->getHeart(2), 0);
    EXPECT_EQ(d->getChestId(2), 0);
    EXPECT_FALSE(d->canChestOpen(2));
}

// Fish 101 placed at 10:00 and played (frames) until the pause saves; the
// game is closed and started again later. Then a resume right after the
// load, and one 25 minutes later.
TEST_F(UserFishFarmDBTest, HeartsAcrossAClosedGameAreCreditedOnce) {
    struct Case {
        int savedAt, loadedAt;  // minutes after 10:00
        int heartsAtSave, heartsAtLoad, heartsAfterLaterResume;
        bool productionOverAtLoad;
    };
    // In the first row 10:10 and 10:20 give 4 hearts, and the save stores 10:25 as the new
    // collection start. From there 10:35, 10:45 and 10:55 add 6, which makes 10; the next interval
    // would end at 11:05, after the production. In the last row the save at 10:05 comes before any
    // interval is complete, and 10:15 to 10:55 give five intervals, 10 hearts.
    const std::vector<Case> cases = {
        // Production ends at 11:00; intervals after the save count up to it.
        {25, 120, 4, 10, 10, true},
        {25, 47, 4, 8, 10, false},  // re-based on 10:45: a resume at 10:47 adds nothing
        {25, 30, 4, 4, 8, false},
        {5, 90, 0, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved at +" + std::to_string(c.savedAt) + " min, loaded at +" + std::to_string(c.loadedAt));
        // Each case starts over: the clock goes back before the fresh manager is made, and the old
        // works and messages are dropped, since uid 1 is handed out again.
        h.setNow(kT0);
        works()->Dispose();
        savetest::freshManager<UserDatabaseManager>();
        flowtest::SentMsgs::clear();
        ASSERT_TRUE(db()->addFish(1, kSlowFish, kT0));
        playUntil(at(c.savedAt));
        EXPECT_EQ(db()->getHeart(1), c.heartsAtSave);
        db()->save();  // the game flow's save on pause
        EXPECT_EQ(savedJson()["fishFarms"]["1"]["slots"][0]["lastCollectTime"], at(c.savedAt).toString());

        UserFishFarmDB* d = restartAt(at(c.loadedAt));
        ASSERT_EQ(d->getSlotEnumerator(1)[0].uid, 1) << "uids are handed out afresh";
        EXPECT_EQ(d->getHeart(1), c.heartsAtLoad);
        ScheduleWork* holding = work(eScheduler::HeartHoldingTime, 1);
        ASSERT_NE(holding, nullptr);
        // A production that ended while the game was closed still gets its holding work at load,
        // already ended. That work sends the one refresh message for the slot.
        EXPECT_EQ(holding->IsEnd(), c.productionOverAtLoad);
        EXPECT_EQ(refreshMessages(1), c.productionOverAtLoad ? 1 : 0);
        ASSERT_NE(work(eScheduler::HeartCollectTime, 1), nullptr);

        // The clock has not moved since the load, so this sync must add neither hearts nor a
        // second message.
        d->syncScheduler();  // resume right after the load
        EXPECT_EQ(d->getHeart(1), c.heartsAtLoad) << "no interval is credited twice";
        EXPECT_EQ(refreshMessages(1), c.productionOverAtLoad ? 1 : 0);

        h.setNow(at(c.loadedAt + 25));
        d->syncScheduler();
        EXPECT_EQ(d->getHeart(1), c.heartsAfterLaterResume);
    }
}

// Playing to 10:07 goes past the end at 10:05 and leaves frames for both ended works to be
// removed. The saved done flag then keeps the load from making new works, while the fish and its 5
// hearts stay.
TEST_F(UserFishFarmDBTest, AFinishedProductionIsMarkedDoneAndStartsNothingOnTheNextLoad) {
    ASSERT_TRUE(db()->addFish(1, kQuickFish, kT0));
    playUntil(at(7));
    // A reference into the live database, valid for the checks before restartAt replaces the
    // manager.
    const Slot& slot = db()->getSlotEnumerator(1)[0];
    EXPECT_EQ(db()->getHeart(1), 5);
    EXPECT_TRUE(slot.isCollectDone);
    EXPECT_EQ(work(eScheduler::HeartHoldingTime, slot.uid), nullptr);
    EXPECT_EQ(work(eScheduler::HeartCollectTime, slot.uid), nullptr);
    EXPECT_EQ(refreshMessages(slot.uid), 1);
    db()->save();

    UserFishFarmDB* d = restartAt(at(60));
    EXPECT_EQ(d->getHeart(1), 5);
    EXPECT_EQ(d->getFishCount(1), 1);
    EXPECT_EQ(works()->GetScheduleWorkCount(eScheduler::HeartHoldingTime), 0);
    EXPECT_EQ(works()->GetScheduleWorkCount(eScheduler::HeartCollectTime), 0);
}

TEST_F(UserFishFarmDBTest, AProductionThatEndsWhileCollectionIsPausedKeepsItsHearts) {
    struct Case {
        const char* name;
        bool bySceneStart;  // the aquarium scene's resume, or the game's resume
    };
    for (const Case& c : {Case{"aquarium scene start", true}, Case{"game resume", false}}) {
        SCOPED_TRACE(c.name);
        h.setNow(kT0);
        works()->Dispose();
        savetest::freshManager<UserDatabaseManager>();
        ASSERT_TRUE(db()->addFish(1, kQuickFish, kT0));
        const int uid = db()->getSlotEnumerator(1)[0].uid;
        // Pauses the collection kind alone. The holding work keeps running and ends at 10:05, so
        // the hearts have to be credited later from the stored times, without a live production.
        works()->SetPause(true, eScheduler::HeartCollectTime);  // the aquarium window closes
        playUntil(at(8));
        ASSERT_EQ(work(eScheduler::HeartHoldingTime, uid), nullptr) << "the production ended and its work went";
        EXPECT_EQ(db()->getHeart(1), 0);

        // The two ways back into play. The scene lifts the pause first, then syncs the works and
        // then their times; the game's resume goes through the database, and the pause is not
        // lifted beforehand.
        if (c.bySceneStart) {
            works()->SetPause(false, eScheduler::HeartCollectTime);
            works()->SyncSchedulerWorks(eScheduler::HeartCollectTime);
            works()->SyncSchedulerTimes(eScheduler::HeartCollectTime, engine::Clock::now());
        } else {
            db()->syncScheduler();
        }
        // By 10:08 eight one-minute intervals have passed since 10:00, but those after the
        // production end at 10:05 don't count.
        EXPECT_EQ(db()->getHeart(1), 5) << "the five intervals up to the production end";
        EXPECT_TRUE(db()->getSlotEnumerator(1)[0].isCollectDone);
        h.runFrame();
        EXPECT_EQ(work(eScheduler::HeartCollectTime, uid), nullptr);
    }
}

TEST_F(UserFishFarmDBTest, FeedingRestartsProductionAndSurvivesARestart) {
    struct Case {
        int loadedAt;
        int heartsAtLoad;
        bool feedCoolDownRunning;
    };
    // Both cases hold 5 hearts from the first production. Loaded at 10:30, the fed production from
    // 10:10 to 10:15 has added its full 5, giving 10; loaded at 10:13, three minutes have added 3,
    // giving 8. The feed cool-down lasts until 10:20, so it is still running in the second case
    // only.
    for (const Case& c : {Case{30, 10, false}, Case{13, 8, true}}) {
        SCOPED_TRACE("loaded at +" + std::to_string(c.loadedAt));
        h.setNow(kT0);
        works()->Dispose();
        savetest::freshManager<UserDatabaseManager>();
        ASSERT_TRUE(db()->addFish(1, kQuickFish, kT0));
        // The clock jumps without frames, so the hearts come from syncScheduler and not from the
        // timers.
        h.setNow(at(10));
        db()->syncScheduler();  // production over at 10:05
        EXPECT_EQ(db()->getHeart(1), 5);
        h.runFrame();  // the ended holding work goes

        db()->reviveAll(1);  // feeding at 10:10 saves the file
        const Json saved = savedJson()["fishFarms"]["1"];
        EXPECT_EQ(saved["feedStartCoolTime"], at(10).toString());
        EXPECT_EQ(saved["slots"][0]["startHoldingTime"], at(10).toString());
        EXPECT_EQ(saved["slots"][0]["isCollectDone"], false);
        ASSERT_NE(work(eScheduler::AdsFeed, 1), nullptr);

        UserFishFarmDB* d = restartAt(at(c.loadedAt));
        EXPECT_EQ(d->getHeart(1), c.heartsAtLoad) << "hearts of the fed production, from 10:10";
        ScheduleWork* feed = work(eScheduler::AdsFeed, 1);
        ASSERT_NE(feed, nullptr);
        // A cool-down that passed while the game was closed is loaded as an ended work and goes
        // with the next frame.
        EXPECT_EQ(feed->IsEnd(), !c.feedCoolDownRunning) << "the ten-minute cool-down from 10:10";
        h.runFrame();
        EXPECT_EQ(work(eScheduler::AdsFeed, 1) != nullptr, c.feedCoolDownRunning);
    }
}

// Feeding aquarium 1 restarts the collection works of both aquariums at 10:25, but moves the
// production start of its own fish alone. The fish in aquarium 2 therefore still stops producing
// at 11:00.
TEST_F(UserFishFarmDBTest, FeedingRestartsEveryCollectionFromNow) {
    db()->addFishFarm(2);
    ASSERT_TRUE(db()->addFish(1, kSlowFish, kT0));
    ASSERT_TRUE(db()->addFish(2, kSlowFish, kT0));
    h.setNow(at(25));
    db()->reviveAll(1);
    for (int uid : {1, 2}) {
        ASSERT_NE(work(eScheduler::HeartCollectTime, uid), nullptr);
        EXPECT_EQ(work(eScheduler::HeartCollectTime, uid)->StartTime(), at(25)) << uid;
    }
    EXPECT_EQ(work(eScheduler::HeartHoldingTime, 1)->StartTime(), at(25));
    EXPECT_EQ(work(eScheduler::HeartHoldingTime, 2)->StartTime(), kT0) << "only the fed aquarium's production";
    EXPECT_EQ(db()->getSlotEnumerator(1)[0].startHoldingTime, at(25));
}

TEST_F(UserFishFarmDBTest, AMovedFishKeepsItsProductionStartAndIsNotCreditedAgain) {
    db()->addFishFarm(2);
    ASSERT_TRUE(db()->addFish(1, kSlowFish, kT0));
    h.setNow(at(35));
    db()->syncScheduler();
    EXPECT_EQ(db()->getHeart(1), 6);

    // The arguments are source aquarium, target aquarium, fish id and the fish's uid in the
    // source. The first aquarium has its 6 hearts for 10:10, 10:20 and 10:30 by now.
    ASSERT_TRUE(db()->moveFish(1, 2, kSlowFish, 1));
    EXPECT_EQ(db()->getFishCount(1), 0);
    EXPECT_EQ(db()->getSlotEnumerator(1)[0].fishId, 0);
    ASSERT_EQ(db()->getFishCount(2), 1);
    const Slot& moved = db()->getSlotEnumerator(2)[0];
    EXPECT_EQ(moved.uid, 2) << "a new uid from the pool";
    EXPECT_EQ(moved.startHoldingTime, kT0);
    EXPECT_EQ(db()->getHeart(2), 0) << "hearts of 10:00 to 10:35 went to the first aquarium";
    // The move keeps two different starts: production still counts from 10:00 and so ends at
    // 11:00, while collection starts at the move. That leaves 10:45 and 10:55 for the second
    // aquarium, 4 hearts.
    EXPECT_EQ(work(eScheduler::HeartHoldingTime, 2)->StartTime(), kT0);
    EXPECT_EQ(work(eScheduler::HeartCollectTime, 2)->StartTime(), at(35));

    h.setNow(at(90));
    db()->syncScheduler();
    EXPECT_EQ(db()->getHeart(2), 4) << "10:35 to the production end at 11:00";
    EXPECT_EQ(db()->getHeart(1), 6);

    // A move that cannot land is refused and keeps the fish.
    EXPECT_FALSE(db()->moveFish(2, 4, kSlowFish, 2));
    // The three refusals differ: aquarium 4 is not held, uid 2 is not a quick fish, and aquarium 1
    // does not hold uid 2.
    EXPECT_FALSE(db()->moveFish(2, 1, kQuickFish, 2));
    EXPECT_FALSE(db()->moveFish(1, 2, kSlowFish, 2));
    EXPECT_EQ(db()->getFishCount(2), 1);
    EXPECT_EQ(db()->getFishCount(1), 0);
}

TEST_F(UserFishFarmDBTest, SellingFromTheMiddleMovesWholeRecords) {
    ASSERT_TRUE(db()->addFish(1, kQuickFish, kT0));
    h.setNow(at(0, 30));
    ASSERT_TRUE(db()->addFish(1, kSlowFish, at(0, 30)));
    h.setNow(at(1));
    ASSERT_TRUE(db()->addFish(1, kQuickFish, at(1)));
    EXPECT_TRUE(db()->isFullFish(1));
    EXPECT_FALSE(db()->addFish(1, kQuickFish, at(1))) << "no empty slot";

    // The second argument is the uid, not the slot index. The later fish moves forward with its
    // uid and times, so the filled slots stay at the front and the empty one comes last.
    db()->removeFish(1, 2);
    const auto& slots = db()->getSlotEnumerator(1);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(std::vector<int>({slots[0].uid, slots[1].uid, slots[2].uid}), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(std::vector<int>({slots[0].fishId, slots[1].fishId, slots[2].fishId}),
              (std::vector<int>{kQuickFish, kQuickFish, 0}));
    EXPECT_EQ(slots[1].startHoldingTime, at(1)) << "the third fish's own production start";
    EXPECT_TRUE(slots[2].isCollectDone);
    EXPECT_EQ(slots[2].startHoldingTime, DateTime::minValue());
    // A sale removes the holding work at once but leaves the collection work in place until its
    // interval is up.
    EXPECT_EQ(work(eScheduler::HeartHoldingTime, 2), nullptr);
    const Json saved = savedJson()["fishFarms"]["1"]["slots"];
    EXPECT_EQ(saved[1]["startHoldingTime"], at(1).toString());
    EXPECT_EQ(saved[2]["fishId"], 0);

    // The remaining fish produce into their new places; the sold fish gives nothing.
    playUntil(at(11));
    EXPECT_EQ(db()->getHeart(1), 10);
    EXPECT_TRUE(slots[0].isCollectDone);
    EXPECT_TRUE(slots[1].isCollectDone);
    EXPECT_TRUE(slots[2].isCollectDone);
    EXPECT_EQ(slots[2].fishId, 0);
    ASSERT_NE(work(eScheduler::HeartCollectTime, 2), nullptr);
    EXPECT_TRUE(work(eScheduler::HeartCollectTime, 2)->IsEnd()) << "the sold fish's collection ended at its reach";
    h.runFrame();
    EXPECT_EQ(work(eScheduler::HeartCollectTime, 2), nullptr);

    ASSERT_TRUE(db()->addFish(1, kQuickFish, at(11)));
    // Uids 1, 2 and 3 were handed out and 2 came back behind 200, so the next one is 4.
    EXPECT_EQ(db()->getSlotEnumerator(1)[2].uid, 4) << "the freed uid waits at the end of the pool";
}

TEST_F(UserFishFarmDBTest, TheChestChainCyclesAndHeartsStayWithinTheChest) {
    struct Step {
        int heartsAdded;
        int heartAfter;
        bool canOpen;
        int chestAfterOpen;
        const char* indexEvent;
    };
    // Opening sets the hearts to 0, so the 20 above chest 5's limit are not carried over. In the
    // second step 79 hearts are too few for canChestOpen, yet openChest still moves the chain on:
    // it makes no such check itself, so the caller has to ask first.
    const std::vector<Step> steps = {
        {70, 50, true, 6, "Index_2"},  // clamped to chest 5's 50
        {79, 79, false, 7, "Index_0"},
        {500, 120, true, 5, "Index_1"},  // after the last chest comes the first
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.indexEvent);
        db()->collectHeart(1, 0, s.heartsAdded);
        EXPECT_EQ(db()->getHeart(1), s.heartAfter);
        EXPECT_EQ(db()->canChestOpen(1), s.canOpen);
        db()->openChest(1);
        EXPECT_EQ(db()->getChestId(1), s.chestAfterOpen);
        EXPECT_EQ(db()->getHeart(1), 0);
        EXPECT_EQ(savedJson()["fishFarms"]["1"]["chestId"], s.chestAfterOpen);
        ASSERT_FALSE(taps.events.empty());
        const auto& e = taps.events.back();
        EXPECT_EQ(e.name, "EventFishFarm_1");
        EXPECT_EQ(e.parameterName, "FishFarmChestOpen");
        EXPECT_EQ(e.parameterValue, s.indexEvent);
    }
    // Taking hearts away stops at 0, and hearts for an aquarium that is not held are ignored.
    db()->collectHeart(1, 0, -10);
    EXPECT_EQ(db()->getHeart(1), 0);
    db()->collectHeart(9, 0, 10);  // an aquarium not held
    EXPECT_EQ(db()->getHeart(9), 0);
}

TEST_F(UserFishFarmDBTest, CollectedHeartsReachTheFileWithTheNextSave) {
    // Puts a file with 0 hearts on disk first, so the check after collectHeart can show that it
    // changes memory only.
    db()->save();
    db()->collectHeart(1, 0, 7);
    EXPECT_EQ(savedJson()["fishFarms"]["1"]["heart"], 0);
    db()->save();
    EXPECT_EQ(savedJson()["fishFarms"]["1"]["heart"], 7);
}

TEST_F(UserFishFarmDBTest, UpgradingSlotsStepsAlongTheRowsAndStopsAtTheLast) {
    for (int next : {2, 3}) {
        db()->upgradeSlot(1);
        EXPECT_EQ(db()->getSlotId(1), next);
        EXPECT_EQ(savedJson()["fishFarms"]["1"]["slots"].size(), static_cast<size_t>(db()->getCurSlotCount(1)));
        ASSERT_FALSE(taps.events.empty());
        EXPECT_EQ(taps.events.back().parameterName, "FishFarmSlot");
        EXPECT_EQ(taps.events.back().parameterValue, "Id_" + std::to_string(next));
    }
    EXPECT_TRUE(db()->isMaxSlot(1));
    EXPECT_EQ(db()->getSlotEnumerator(1).size(), 5u);
    // The file's raw content and the event count are taken at the last slot row, to show that a
    // further upgrade leaves both as they were.
    const auto before = engine::platform::Files::read(h.dataDir() / "FishFarmDB.sav");
    const size_t events = taps.events.size();
    db()->upgradeSlot(1);
    EXPECT_EQ(db()->getSlotId(1), 3);
    EXPECT_EQ(taps.events.size(), events);
    EXPECT_EQ(engine::platform::Files::read(h.dataDir() / "FishFarmDB.sav"), before) << "nothing saved";
}

TEST_F(UserFishFarmDBTest, TheTwoHundredAndFirstFishIsRefused) {
    db()->addFishFarm(3);
    ASSERT_EQ(db()->getCurSlotCount(3), 200);
    // Fills the aquarium in uid order, so the last fish holds uid 200 and can be sold by that
    // number below.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(db()->addFish(3, kSlowFish, std::nullopt)) << i;
    EXPECT_EQ(db()->freeUidCount(), 0);

    LogCapture log;
    EXPECT_FALSE(db()->addFish(1, kQuickFish, kT0));
    EXPECT_TRUE(log.contains("all 200 fish uids are in use"));
    EXPECT_EQ(db()->getFishCount(1), 0);
    EXPECT_EQ(savedJson()["fishFarms"]["1"]["slots"][0]["fishId"], 0);

    // A freed uid serves the next fish; works a sold fish left under it go.
    db()->removeFish(3, 200);
    h.setNow(at(1));
    ASSERT_TRUE(db()->addFish(3, kSlowFish, at(1)));
    db()->removeFish(3, 200);
    ASSERT_NE(work(eScheduler::HeartCollectTime, 200), nullptr) << "left to end at its reach";
    ASSERT_TRUE(db()->addFish(1, kQuickFish, at(1)));
    EXPECT_EQ(db()->getSlotEnumerator(1)[0].uid, 200);
    ASSERT_NE(work(eScheduler::HeartCollectTime, 200), nullptr);
    // The sold slow fish's work has an interval of 600 s. If it were kept for the new fish, 10:06
    // would bring no hearts instead of the 5 minutes' worth expected below.
    EXPECT_EQ(work(eScheduler::HeartCollectTime, 200)->IntervalTime(), TimeSpan::fromSeconds(60)) << "the new fish's";
    h.setNow(at(6));
    db()->syncScheduler();
    EXPECT_EQ(db()->getHeart(1), 5);
}

TEST_F(UserFishFarmDBTest, RowsTheTablesNoLongerHaveAreDroppedAtLoad) {
    const std::string slot = R"({"fishId":%d,"isCollectDone":false,"startHoldingTime":"2026-05-01T10:00:00",
                                 "lastCollectTime":"2026-05-01T10:00:00"})";
    // Replaces the %d marker by plain text search, not printf formatting, so the template must
    // keep exactly this marker.
    auto slotOf = [&](int fishId) {
        std::string s = slot;
        s.replace(s.find("%d"), 2, std::to_string(fishId));
        return s;
    };
    // Aquarium 1 names an unknown slot row, an unknown chest and fish 999, and has five slots
    // where the default row allows three. Without fish 999 and the empty slot, fish 101, 102 and
    // 101 remain, in their stored order.
    const std::string json = R"({"isInitialized":true,"fishFarms":{
        "99":{"slotId":1,"chestId":5,"heart":3,"feedStartCoolTime":null,"slots":[)" +
                             slotOf(101) + R"(]},
        "1":{"slotId":77,"chestId":88,"heart":9,"feedStartCoolTime":null,"slots":[)" +
                             slotOf(999) + "," + slotOf(101) + "," + slotOf(0) + "," + slotOf(102) + "," + slotOf(101) +
                             R"(]}}})";
    engine::platform::Files::writeAtomic(
        h.dataDir() / "FishFarmDB.sav",
        SaveFile::encodeText(json, AESSettings::instance()->db().iv, AESSettings::instance()->db().key), false);

    // The capture has to exist before the restart, because the messages are logged during the
    // load.
    LogCapture log;
    UserFishFarmDB* d = restartAt(at(2));
    EXPECT_FALSE(d->containFishFarm(99));
    EXPECT_TRUE(log.contains("aquarium 99 is not in the FishFarm table; dropped"));
    EXPECT_EQ(d->getSlotId(1), 1);
    EXPECT_TRUE(log.contains("slot step 77 is not in the FishFarmSlot table"));
    EXPECT_EQ(d->getChestId(1), 5);
    EXPECT_TRUE(log.contains("chest 88 is not in the FishFarmChest table"));
    EXPECT_TRUE(log.contains("fish 999 is not in the Fish table; dropped"));
    // The known fish packed to the front, then trimmed to the slot row's three.
    const auto& slots = d->getSlotEnumerator(1);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(std::vector<int>({slots[0].fishId, slots[1].fishId, slots[2].fishId}), (std::vector<int>{101, 102, 101}));
    EXPECT_EQ(std::vector<int>({slots[0].uid, slots[1].uid, slots[2].uid}), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(work(eScheduler::HeartCollectTime, 2), nullptr);
    // The stored 9 hearts are not kept here. The two fish 101 need ten minutes for their first
    // hearts and add nothing by 10:02.
    EXPECT_EQ(d->getHeart(1), 2) << "two minutes of fish 102 since 10:00";

    LogCapture refused;
    EXPECT_FALSE(d->addFish(1, 999, at(2)));
    EXPECT_TRUE(refused.contains("fish 999 is not in the Fish table; not placed"));
}

// Fish 101 (2 hearts every 10 minutes for an hour) placed at 10:00; the
// aquarium window closes at 10:05 and pauses the collection, the database is
// saved while it stays paused, and the game is killed at 10:40 without a
// save. Restarted at 10:41, the hearts of every interval up to 10:40 count.
TEST_F(UserFishFarmDBTest, APausedCollectionKeepsItsHeartsAcrossAKilledGame) {
    struct Case {
        const char* name;
        std::vector<int> savesAt;  // minutes after 10:00, all while paused
    };
    for (const Case& c : {Case{"saved at the close", {5}}, Case{"saved again later", {5, 30}}}) {
        SCOPED_TRACE(c.name);
        h.setNow(kT0);
        works()->Dispose();
        savetest::freshManager<UserDatabaseManager>();
        ASSERT_TRUE(db()->addFish(1, kSlowFish, kT0));
        playUntil(at(5));
        works()->SetPause(true, eScheduler::HeartCollectTime);  // the aquarium window closes
        for (int minute : c.savesAt) {
            playUntil(at(minute));
            db()->save();
            // Unlike a save during a running collection, a save while paused must not move the
            // stored start to the save time. With 10:30 stored, the load at 10:41 would find one
            // complete interval, 2 hearts, instead of four intervals and 8.
            EXPECT_EQ(savedJson()["fishFarms"]["1"]["slots"][0]["lastCollectTime"], kT0.toString())
                << "nothing was credited since the collection's start";
        }
        playUntil(at(40));
        EXPECT_EQ(db()->getHeart(1), 0) << "paused: nothing credited in play";

        UserFishFarmDB* d = restartAt(at(41));
        EXPECT_EQ(d->getHeart(1), 8) << "the four intervals up to 10:40";
    }
}
