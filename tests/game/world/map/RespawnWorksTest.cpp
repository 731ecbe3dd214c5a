// The waits of chests, items and fish taken at sea are keyed by their map
// and uid: the same uid on another sea is not hidden by them, and the end of
// a wait shows only the object of its own map. The map database keeps them
// in the file as it always did (an int key to a start and a duration), and
// keys of older saves, which carry no map, still hold on every map.
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "game/data/db/UserMapDB.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/MapManager.h"
#include "game/world/map/RespawnWorks.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {
constexpr int kUid = 5;

// A fresh copy of a sea with a chest, an item and a fish, each of uid 5,
// set up and current, as the map manager makes one.
struct Sea {
    explicit Sea(int mapId) {
        engine::Entity* root = engine::Entity::create("FishingFieldMap" + std::to_string(mapId));
        map = root->addComponent<FishingFieldMap>();
        chest = root->createChild("Chest")->addComponent<ChestObject>();
        chest->setUid(kUid);
        item = root->createChild("Item")->addComponent<ItemObject>();
        item->setUid(kUid);
        fish = root->createChild("Fish")->addComponent<Fish>();
        fish->setUid(kUid);
        map->setMapId(mapId);
        map->initialize();
        MapManager::instance()->setFishingFieldMap(map);
    }
    ~Sea() { engine::destroyImmediate(map->entity()); }
    bool chestShown() const { return chest->entity()->activeSelf(); }
    bool itemShown() const { return item->entity()->activeSelf(); }
    // A fish is shown by the camera's view once it patrols; a waiting one stays in None.
    bool fishShown() const { return fish->getCurStateCase() != Fish::eState::None; }
    FishingFieldMap* map;
    ChestObject* chest;
    ItemObject* item;
    Fish* fish;
};
}  // namespace

class RespawnWorksTest : public GameTest {};

TEST_F(RespawnWorksTest, TheKeyHoldsTheMapAndTheUid) {
    EXPECT_EQ(RespawnWorks::key(2, 5), 200005);
    EXPECT_EQ(RespawnWorks::mapIdOf(200005), 2);
    EXPECT_EQ(RespawnWorks::uidOf(200005), 5);
    // No map part: a uid out of range, or no map.
    EXPECT_EQ(RespawnWorks::key(0, 5), 5);
    EXPECT_EQ(RespawnWorks::key(2, RespawnWorks::kUidsPerMap), RespawnWorks::kUidsPerMap);
    EXPECT_EQ(RespawnWorks::key(2, -1), -1);
    EXPECT_EQ(RespawnWorks::mapIdOf(5), 0);
    EXPECT_EQ(RespawnWorks::mapIdOf(-1), 0);
    EXPECT_EQ(RespawnWorks::uidOf(-1), -1);
}

TEST_F(RespawnWorksTest, ATakenObjectHidesOnlyItsOwnMapsUid) {
    {
        Sea one(1);
        one.chest->entity()->setActive(false);
        RespawnWorks::reserve(eScheduler::RespawnChest, 1, kUid, 60);
        one.item->entity()->setActive(false);
        RespawnWorks::reserve(eScheduler::RespawnItem, 1, kUid, 60);
        one.fish->reserveRespawn();  // keyed by the map it lives under
        EXPECT_FALSE(one.fishShown());
        EXPECT_FALSE(one.fish->entity()->activeSelf());
        EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::RespawnFish, RespawnWorks::key(1, kUid)), nullptr);
    }
    play(h, 10);
    {
        Sea two(2);  // sailed on: the same uids there are not waiting
        EXPECT_TRUE(two.chestShown());
        EXPECT_TRUE(two.itemShown());
        EXPECT_TRUE(two.fishShown());
        // Taken on this sea too, later.
        two.chest->entity()->setActive(false);
        RespawnWorks::reserve(eScheduler::RespawnChest, 2, kUid, 60);
        // Map 1's waits end while map 2 is current: nothing of map 2 shows.
        play(h, 50.4);
        EXPECT_EQ(scheduler()->GetScheduleWork(eScheduler::RespawnChest, RespawnWorks::key(1, kUid)), nullptr);
        EXPECT_FALSE(two.chestShown()) << "map 2's chest still waits for its own work";
    }
    {
        Sea one(1);  // back on map 1: its waits are over
        EXPECT_TRUE(one.chestShown());
        EXPECT_TRUE(one.itemShown());
        EXPECT_TRUE(one.fishShown());
    }
    {
        Sea two(2);  // map 2's chest is still hidden on a new copy, and comes back at its time
        EXPECT_FALSE(two.chestShown());
        play(h, 10);
        EXPECT_TRUE(two.chestShown());
    }
}

// The map database's file: the same shape as ever, an int key (now with the
// map in it) to a start and a duration; it round-trips through a restart.
TEST_F(RespawnWorksTest, TheSaveKeepsItsFormatAndTheMapOfEachWait) {
    RespawnWorks::reserve(eScheduler::RespawnChest, 3, kUid, 600);
    RespawnWorks::reserve(eScheduler::RespawnItem, 3, kUid, 600);
    DBHelper::saveDB(eDB::Map);
    const Json file = savedJson("Map");
    EXPECT_EQ(file["mapChests"],
              Json::parse(R"({"300005":{"startTime":")" + kT0.toString() + R"(","duration":"00:10:00"}})"));
    EXPECT_EQ(file["mapItems"], file["mapChests"]);
    EXPECT_EQ(db<UserMapDB>(eDB::Map)->mapChests().begin()->first, RespawnWorks::key(3, kUid));

    restartAfter(TimeSpan::fromSeconds(60));
    EXPECT_NE(scheduler()->GetScheduleWork(eScheduler::RespawnChest, RespawnWorks::key(3, kUid)), nullptr);
    {
        Sea other(4);
        EXPECT_TRUE(other.chestShown());
        EXPECT_TRUE(other.itemShown());
    }
    Sea three(3);
    EXPECT_FALSE(three.chestShown());
    EXPECT_FALSE(three.itemShown());
    play(h, 540.4);  // the chest caught up at load, the item counts from it
    EXPECT_TRUE(three.chestShown());
    EXPECT_FALSE(three.itemShown());
    play(h, 60);
    EXPECT_TRUE(three.itemShown());
    DBHelper::saveDB(eDB::Map);
    EXPECT_EQ(savedJson("Map")["mapChests"], Json::object());
}

// A save made before waits carried their map holds bare uids: such a wait
// hides that uid on every map and ends on whichever map is current.
TEST_F(RespawnWorksTest, AnOlderSavesBareUidHoldsOnEveryMap) {
    closeGame();
    writeSave("Map", R"({"mapItems":{},"mapChests":{"5":{"startTime":")" + kT0.toString() +
                         R"(","duration":"00:01:00"}},"maps":{"1":{"isEntry":true}},"isInitialized":true})");
    m = startGame();
    {
        Sea one(1);
        EXPECT_FALSE(one.chestShown());
    }
    Sea two(2);
    EXPECT_FALSE(two.chestShown());
    EXPECT_TRUE(two.itemShown());
    play(h, 60.4);
    EXPECT_TRUE(two.chestShown());
    DBHelper::saveDB(eDB::Map);
    EXPECT_EQ(savedJson("Map")["mapChests"], Json::object());
}
