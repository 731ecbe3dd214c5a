// Maps held and entered, and the chests and items at sea waiting to come
// back: copied from the scheduler at every save, re-created at load, the
// chests caught up with the clock at load, both at a resume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/json/Schema.h"
#include "game/data/db/UserMapDB.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/MapManager.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {
constexpr int kChestUid = 3;
constexpr int kItemUid = 5;

// As in a tool or at shutdown: the scheduler has gone (or never started).
void stopTheScheduler() {
    if (GameSchedulerManager::isInstantiated()) engine::destroyImmediate(GameSchedulerManager::instance()->entity());
}

// A fishing field map with one hidden chest and one hidden item, as after
// both were taken.
struct SeaMap {
    SeaMap() {
        engine::Entity* root = engine::Entity::create("FishingFieldMap");
        map = root->addComponent<FishingFieldMap>();
        chest = root->createChild("Chest")->addComponent<ChestObject>();
        chest->setUid(kChestUid);
        item = root->createChild("Item")->addComponent<ItemObject>();
        item->setUid(kItemUid);
        chest->entity()->setActive(false);
        item->entity()->setActive(false);
        map->initialize();
        MapManager::instance()->setFishingFieldMap(map);
    }
    bool chestShown() const { return chest->entity()->activeSelf(); }
    bool itemShown() const { return item->entity()->activeSelf(); }
    FishingFieldMap* map;
    ChestObject* chest;
    ItemObject* item;
};
}  // namespace

class UserMapDBTest : public GameTest {
protected:
    // The world takes a chest and an item at sea (60 s respawns) at a clock time.
    void takeAt(DateTime when) {
        scheduler()->CreateScheduler(eScheduler::RespawnChest, kChestUid, when, TimeSpan::fromSeconds(60), nullptr,
                                     false);
        scheduler()->CreateScheduler(eScheduler::RespawnItem, kItemUid, when, TimeSpan::fromSeconds(60), nullptr,
                                     false);
    }
    ScheduleWork* chestWork() const { return scheduler()->GetScheduleWork(eScheduler::RespawnChest, kChestUid); }
    ScheduleWork* itemWork() const { return scheduler()->GetScheduleWork(eScheduler::RespawnItem, kItemUid); }
};

TEST_F(UserMapDBTest, ANewGameHoldsTheStartingMapEnteredAndAcquiresNewOnes) {
    auto* maps = db<UserMapDB>(eDB::Map);
    EXPECT_TRUE(maps->isAcquired(1));
    EXPECT_TRUE(maps->isEntry(1));
    EXPECT_EQ(savedJson("Map")["maps"], Json::parse(R"({"1":{"isEntry":true}})"));
    {
        SaveWrites writes("Map");
        maps->acquire(1);  // held already
        maps->entry(2);  // not held
        engine::testing::LogCapture log;
        maps->acquire(99);  // no such map
        EXPECT_TRUE(log.contains("UserMapDB: map 99 is not in the tables, not acquired"));
        EXPECT_EQ(writes.count(), 0u);
        EXPECT_TRUE(taps.badges.values().empty());
        EXPECT_FALSE(maps->isAcquired(99));
    }
    maps->acquire(2);
    EXPECT_TRUE(maps->isAcquired(2));
    EXPECT_FALSE(maps->isEntry(2));
    EXPECT_EQ(taps.badges.values(), std::vector<eMarkerType>{eMarkerType::QuestAll});
    EXPECT_EQ(savedJson("Map")["maps"]["2"]["isEntry"], false);
    maps->entry(2);
    EXPECT_TRUE(maps->isEntry(2));
    EXPECT_EQ(savedJson("Map")["maps"]["2"]["isEntry"], true);
}

TEST_F(UserMapDBTest, EverySaveCopiesThePendingRespawnsFromTheScheduler) {
    auto* maps = db<UserMapDB>(eDB::Map);
    maps->save();
    Json file = savedJson("Map");
    EXPECT_EQ(file["mapChests"], Json::object());
    EXPECT_EQ(file["mapItems"], Json::object());

    takeAt(kT0.addSeconds(-30));
    maps->save();
    file = savedJson("Map");
    EXPECT_EQ(file["mapChests"],
              Json::parse(R"({"3":{"startTime":")" + kT0.addSeconds(-30).toString() + R"(","duration":"00:01:00"}})"));
    EXPECT_EQ(file["mapItems"]["5"]["duration"], "00:01:00");
    EXPECT_EQ(maps->mapChests().size(), 1u);

    // Saves of all databases go through the same copy: the respawns come back, nothing is pending.
    play(h, 60.2);
    m->saveAllDB();
    file = savedJson("Map");
    EXPECT_EQ(file["mapChests"], Json::object());
    EXPECT_EQ(file["mapItems"], Json::object());
}

// A chest and an item taken 30 s before the game is saved and closed, with
// 60 s respawns; then the game starts again after a while.
TEST_F(UserMapDBTest, ChestsCatchUpAtLoadItemsOnlyAtAResume) {
    struct Case {
        const char* name;
        double away;
        bool chestBackAtLoad;
        double chestCounted;  // when not back
        double itemCountedAtLoad;
    };
    const std::vector<Case> cases = {
        {"five minutes", 300, true, 0, 0},
        {"exactly the rest of the respawn", 30, true, 0, 0},
        {"ten seconds", 10, false, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeGame();
        h.setNow(kT0);
        m = startGame();
        takeAt(kT0.addSeconds(-30));
        DBHelper::saveDB(eDB::Map);  // the save on pause
        restartAfter(TimeSpan::fromSeconds(c.away));

        ASSERT_NE(chestWork(), nullptr);
        EXPECT_EQ(chestWork()->IsEnd(), c.chestBackAtLoad);
        if (!c.chestBackAtLoad) {
            EXPECT_NEAR(counted(chestWork()), c.chestCounted, 0.001);
        }
        ASSERT_NE(itemWork(), nullptr);
        EXPECT_FALSE(itemWork()->IsEnd()) << "items count their whole respawn from the load";
        EXPECT_NEAR(counted(itemWork()), c.itemCountedAtLoad, 0.001);
        EXPECT_EQ(itemWork()->StartTime(), kT0.addSeconds(-30));

        // The fishing map is set up: the chest is there unless its work is still running.
        h.runFrame();
        EXPECT_EQ(chestWork() == nullptr, c.chestBackAtLoad);
        SeaMap sea;
        if (!c.chestBackAtLoad) {
            play(h, c.chestCounted > 0 ? 60 - c.chestCounted - 0.2 : 0);
            EXPECT_FALSE(sea.chestShown());
            play(h, 0.4);
            EXPECT_TRUE(sea.chestShown()) << "respawned by its work";
        }
        EXPECT_FALSE(sea.itemShown());
        EXPECT_NE(itemWork(), nullptr);
        engine::destroyImmediate(sea.map->entity());
    }
}

TEST_F(UserMapDBTest, AResumeBringsChestAndItemRespawnsUpToTheClock) {
    takeAt(kT0);
    DBHelper::saveDB(eDB::Map);
    restartAfter(TimeSpan::fromSeconds(10));  // neither is due
    SeaMap sea;
    play(h, 20);  // the chest caught up at load, the item did not
    EXPECT_NEAR(counted(chestWork()), 30, 0.001);
    EXPECT_NEAR(counted(itemWork()), 20, 0.001);

    // In the background for a minute: frame time stops, the clock goes on.
    h.advanceClock(TimeSpan::fromSeconds(60));
    UserMapDB::syncRespawns();
    EXPECT_TRUE(sea.chestShown());
    EXPECT_TRUE(sea.itemShown());
    EXPECT_TRUE(chestWork()->IsEnd());
    EXPECT_TRUE(itemWork()->IsEnd());
    h.runFrame();
    EXPECT_EQ(chestWork(), nullptr);
    EXPECT_EQ(itemWork(), nullptr);

    // A resume before the respawn time only re-bases the progress.
    takeAt(h.now());
    h.advanceClock(TimeSpan::fromSeconds(25));
    UserMapDB::syncRespawns();
    EXPECT_NEAR(counted(itemWork()), 25, 0.001);
    EXPECT_NEAR(counted(chestWork()), 25, 0.001);
    EXPECT_FALSE(itemWork()->IsEnd());
}

TEST_F(UserMapDBTest, MapsTheTablesNoLongerHaveAreDroppedAtLoad) {
    closeGame();
    writeSave("Map", R"({"mapItems":{},"mapChests":{},"maps":{"1":{"isEntry":true},"2":{"isEntry":true},)"
                     R"("42":{"isEntry":true}},"isInitialized":true})");
    engine::testing::LogCapture log;
    m = startGame();
    auto* maps = db<UserMapDB>(eDB::Map);
    EXPECT_TRUE(log.contains("UserMapDB: map 42 is not in the tables, dropped"));
    EXPECT_FALSE(maps->isAcquired(42));
    EXPECT_TRUE(maps->isEntry(2));
    EXPECT_EQ(maps->maps().size(), 2u);

    // A save whose every map is gone starts again from the starting map.
    closeGame();
    writeSave("Map", R"({"maps":{"42":{"isEntry":false}},"isInitialized":true})");
    m = startGame();
    maps = db<UserMapDB>(eDB::Map);
    EXPECT_EQ(maps->maps().size(), 1u);
    EXPECT_TRUE(maps->isEntry(1));
}

// Saves and loads with no scheduler keep the pending respawns of the last
// snapshot instead of writing them away.
TEST_F(UserMapDBTest, WithoutASchedulerThePendingRespawnsAreKept) {
    takeAt(kT0);
    db<UserMapDB>(eDB::Map)->save();
    const Json before = savedJson("Map");
    ASSERT_EQ(before["mapChests"].size(), 1u);
    ASSERT_EQ(before["mapItems"].size(), 1u);
    stopTheScheduler();

    db<UserMapDB>(eDB::Map)->save();
    m->loadDB("Map");
    auto* maps = db<UserMapDB>(eDB::Map);
    ASSERT_NE(maps, nullptr);
    maps->acquire(2);
    UserMapDB::syncRespawns();
    const Json after = savedJson("Map");
    EXPECT_EQ(after["mapChests"], before["mapChests"]);
    EXPECT_EQ(after["mapItems"], before["mapItems"]);
    EXPECT_TRUE(after["maps"].contains("2"));
}
