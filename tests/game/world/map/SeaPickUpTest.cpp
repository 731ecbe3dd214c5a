// Chests and pick-up items at sea, on a real sea template: the hook's body
// entering a chest's box or the chest's body entering the boat's box takes
// it, through the engine's physics steps. A chest rolls its reward into the
// chest store, an item adds one material, and both hide until their respawn
// work (keyed by the sea and the uid) ends; a full store or a full stock
// leaves the object at sea and tells the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eTag.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/msg/MsgUIPopTriggerTextEffect.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/MapManager.h"
#include "game/world/map/RespawnWorks.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

// Drives pick-ups at sea by moving a bare hook or boat onto a placed object and letting physics
// frames run, then reads the stores, the respawn works and the recorded sounds and messages. The
// fixture opens one sea under this map id, and the same id goes into the keys of the waits, so the
// two must agree. Between touches the hook and the boat are parked far away, so that a later
// contact counts as a new entry. The tests of reward rolls, table loading and the player's rig do
// without that sea.
constexpr int kSeaMapId = 1;
constexpr int kMaterial = 1001;  // fixture: Material, at most 999
constexpr int kGold = 1;  // fixture: Currency

// Holds the sea, the hook and the boat for one test. SetUp builds them on top of the game fixture,
// and TearDown destroys the map before that fixture is taken down.
class SeaPickUpTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before anything is built on a game that did not start.
        if (HasFatalFailure()) return;
        // The clock moves with the frames, so the respawn waits can be played out by running
        // frames.
        h.setClockFollowsFrames(true);
        map = ResourceManager::instance()->instantiate<FishingFieldMap>("Map/Fishing/FishingMapSunnyCove",
                                                                        MapManager::instance()->entity());
        ASSERT_NE(map, nullptr);
        // The map id is set before initialize because the waits that hide objects are looked up by
        // map and uid while the map is being set up.
        map->setMapId(kSeaMapId);
        map->initialize();
        // When a wait ends, only an object of the current map is shown again, so this map has to
        // be the current one.
        MapManager::instance()->setFishingFieldMap(map);
        hook = engine::Entity::create("Hook");
        hook->setTag(eTag::Hook);
        auto* body = hook->addComponent<engine::physics::Rigidbody>();
        // Without gravity the hook stays where a test puts it instead of sinking away between
        // steps.
        body->setUseGravity(false);
        boat = engine::Entity::create("Boat");
        boat->setTag(eTag::Boat);
        auto* box = boat->addComponent<engine::physics::BoxCollider>();
        // As a trigger the box reports what enters it without pushing it aside. It is 3.2 wide and
        // 1 high, so it reaches 1.6 to each side of the boat and 0.5 up and down.
        box->setTrigger(true);
        box->setSize({3.2f, 1.0f});
        // New entities are moved away before the first frames run, so that nothing near their
        // starting place is picked up during setup.
        park();
        h.runFrames(2);
        // Sounds and messages from the setup are dropped, so the counts in a test start at zero.
        clearRecords();
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early, and the map is still null then.
        if (map) engine::destroyImmediate(map->entity());
        GameTest::TearDown();
    }

    // The hook and the boat far from everything.
    void park() {
        // The two are also 40 units apart in height, so they do not meet each other while parked.
        hook->transform()->setPosition({-50, -20, 0});
        boat->transform()->setPosition({-50, 20, 0});
    }
    // The object is moved onto the hook (or under the boat) for a few physics steps, then back.
    void touch(engine::Entity* object, const char* by) {
        // It is the hook or the boat that travels, while the object stays at its place. The tag is
        // compared as text, and anything other than the hook's tag selects the boat.
        engine::Entity* toucher = std::string(by) == eTag::Hook ? hook : boat;
        const engine::Vector3 home = object->transform()->position();
        toucher->transform()->setPosition(home);
        h.runFrames(3);
        park();
        // These frames let the contact end; without them a second touch could be taken for the
        // same contact and would not be reported again.
        h.runFrames(3);
    }

    UserChestDB* chests() { return db<UserChestDB>(eDB::Chest); }
    UserItemDB* items() { return db<UserItemDB>(eDB::Item); }
    static size_t played(eResource id) {
        const auto ids = flowtest::PlayedSounds::ids();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), static_cast<int>(id)));
    }
    // Copies the texts out in the order they were sent since the records were last cleared.
    static std::vector<std::string> floatingTexts() {
        std::vector<std::string> out;
        for (const auto& m : flowtest::SentMsgs::of<MsgUIPopTriggerTextEffect>()) out.push_back(m->text());
        return out;
    }
    bool pending(eScheduler kind, int mapId, int uid) const { return RespawnWorks::isPending(kind, mapId, uid); }

    FishingFieldMap* map = nullptr;
    engine::Entity* hook = nullptr;
    engine::Entity* boat = nullptr;
};

}  // namespace

// The weights 1, 0 and 3 add up to 4, so item 10 is drawn about one time in four, item 30 about
// three times in four and item 20 never. The fixed seed makes the 400 draws repeatable. The upper
// count is exclusive, except that equal bounds such as 5 and 5 give exactly 5.
TEST(ChestReward, CountsStayWithinTheRowsBoundsAndOnlyWeightedItemsAreDrawn) {
    engine::Random::seed(7);
    ChestRow row;
    row.itemLinkIds = {10, 20, 30};
    row.probabilities = {1, 0, 3};
    row.minCounts = {5, 1, 1};
    row.maxCounts = {5, 9, 3};  // 10: exactly 5; 30: 1 or 2, never the maximum
    std::set<int> ids, counts10, counts30;
    for (int i = 0; i < 400; ++i) {
        const ChestObject::Reward r = ChestObject::rollReward(row);
        ids.insert(r.itemId);
        (r.itemId == 10 ? counts10 : counts30).insert(r.count);
    }
    EXPECT_EQ(ids, (std::set<int>{10, 30}));
    EXPECT_EQ(counts10, (std::set<int>{5}));
    EXPECT_EQ(counts30, (std::set<int>{1, 2}));

    // Lists of unequal length draw only over the positions all of them have.
    row.probabilities = {1, 1, 30, 90};
    // The shortest list now has two entries, so only items 10 and 20 can be drawn. Item 30 is
    // third with a weight of 30 and would win about 30 of 32 draws if the lengths were not
    // compared.
    row.maxCounts = {5, 9};
    for (int i = 0; i < 100; ++i) EXPECT_NE(ChestObject::rollReward(row).itemId, 30);
}

TEST(ChestTableLoad, RowsWhoseListsDifferInLengthAreReported) {
    engine::testing::Harness h;
    // The table text is registered under a path that load can read. In row 7 three items have only
    // two probabilities, while the lists of row 1 agree in length.
    engine::Resources::addText("Test/ChestTableUnequal", R"([
        {"id": 1, "chestType": 1, "chestAdType": 1, "uiResId": 0, "notificatorPrefabIndex": 0,
         "itemLinkIds": [1, 2], "probabilities": [1, 1], "minCounts": [1, 1], "maxCounts": [2, 2],
         "openSpriteName": "", "closeSpriteName": "", "nameId": 0},
        {"id": 7, "chestType": 2, "chestAdType": 1, "uiResId": 0, "notificatorPrefabIndex": 0,
         "itemLinkIds": [1, 2, 3], "probabilities": [1, 1], "minCounts": [1, 1, 1], "maxCounts": [2, 2, 2],
         "openSpriteName": "", "closeSpriteName": "", "nameId": 0}])");
    // The capture has to exist before load runs, since that is when the rows are checked.
    engine::testing::LogCapture log;
    ChestTable table;
    table.load("Test/ChestTableUnequal", "", "");
    EXPECT_EQ(log.count("differ in length"), 1u);
    EXPECT_TRUE(log.contains("ChestTable row 7"));
    // The colon keeps the search to row 1 itself; without it the text would also match a row such
    // as 10.
    EXPECT_FALSE(log.contains("ChestTable row 1:"));
}

// The other tests make their own hook and boat, so this one ties them to the real rig: its hook
// needs both the tag and a body to set off a pick-up, and its boat needs the boat tag.
TEST(SeaPickUpRig, TheRigsHookCarriesTheTagChestsAnswerTo) {
    engine::testing::Harness h;
    ASSERT_TRUE(loadTables(h));
    engine::Entity* rig = ResourceManager::instance()->instantiate<engine::Entity>("Player/Player");
    ASSERT_NE(rig, nullptr);
    engine::Entity* hook = rig->find("FishHook");
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->tag(), eTag::Hook);
    EXPECT_NE(hook->getComponent<engine::physics::Rigidbody>(), nullptr);
    EXPECT_EQ(rig->find("Root/Boat")->tag(), eTag::Boat);
}

TEST_F(SeaPickUpTest, AChestTakenByTheHookIsStoredHiddenAndWaitsKeyedByItsSeaAndUid) {
    ChestObject* chest = map->getChest(1);
    ASSERT_NE(chest, nullptr);
    const engine::Vector3 home = chest->transform()->position();
    ASSERT_TRUE(chest->entity()->activeSelf());

    touch(chest->entity(), eTag::Hook);
    ASSERT_EQ(chests()->getEnumerator().size(), 1u);
    // This refers to the entry in the store and does not own it; the size was asserted first
    // because front on an empty list is undefined.
    const UserChestDB::Chest& stored = *chests()->getEnumerator().front().second;
    EXPECT_EQ(stored.tableId, 1);
    EXPECT_TRUE(stored.itemId == 1 || stored.itemId == 1001) << stored.itemId;
    EXPECT_GT(stored.rewardCount, 0);
    EXPECT_FALSE(stored.isOpened);
    EXPECT_FALSE(chest->entity()->activeSelf());
    EXPECT_TRUE(pending(eScheduler::RespawnChest, kSeaMapId, 1));
    EXPECT_FALSE(pending(eScheduler::RespawnChest, 2, 1));  // chest 1 of another sea is not hidden
    EXPECT_EQ(played(eResource::SePositive), 1u);
    EXPECT_EQ(played(eResource::SeFail), 0u);

    // Back at its place once its 60 s of scheduler time are over, not before.
    chest->transform()->setPosition({home.x + 4, home.y, home.z});
    // After 55 s the 60 s wait is still running; the next 6 s bring the total to 61 and past its
    // end.
    play(h, 55);
    EXPECT_FALSE(chest->entity()->activeSelf());
    play(h, 6);
    EXPECT_TRUE(chest->entity()->activeSelf());
    EXPECT_EQ(chest->transform()->position(), home);
    EXPECT_FALSE(pending(eScheduler::RespawnChest, kSeaMapId, 1));
}

TEST_F(SeaPickUpTest, TheBoatTakesAChestOnceEvenWhenTheHookArrivesInTheSameStep) {
    ChestObject* chest = map->getChest(3);
    ASSERT_NE(chest, nullptr);
    chest->m_chestType = eChestType::NormalChestLevel1;  // the fixture tables hold rows 1 and 1001
    const engine::Vector3 at = chest->transform()->position();
    // Both are placed on the chest before any frame runs, so the two contacts fall into the same
    // physics step and the second must find the chest already taken.
    hook->transform()->setPosition(at);
    boat->transform()->setPosition(at);
    h.runFrames(3);
    EXPECT_EQ(chests()->getEnumerator().size(), 1u);
    EXPECT_EQ(played(eResource::SePositive), 1u);
    EXPECT_FALSE(chest->entity()->activeSelf());
}

TEST_F(SeaPickUpTest, AFullChestStoreKeepsTheChestAtSeaAndSaysSoAtEveryTouch) {
    // The loop body is empty on purpose: acquireChest returns false once the store is full, and
    // that ends the loop.
    while (chests()->acquireChest(1, 1, 10)) {
    }
    const size_t held = chests()->getEnumerator().size();
    ASSERT_EQ(static_cast<int>(held), chests()->maxChest());
    ChestObject* chest = map->getChest(1);
    for (int touchNo = 1; touchNo <= 2; ++touchNo) {
        SCOPED_TRACE(touchNo);
        touch(chest->entity(), eTag::Hook);
        EXPECT_EQ(chests()->getEnumerator().size(), held);
        EXPECT_TRUE(chest->entity()->activeSelf());
        EXPECT_FALSE(pending(eScheduler::RespawnChest, kSeaMapId, 1));
        // The records are not cleared between touches, so the list must hold one copy of the text
        // after the first touch and two after the second.
        EXPECT_EQ(floatingTexts(), std::vector<std::string>(touchNo, StringHelper::get(eString::ChestFull)));
        EXPECT_EQ(played(eResource::SeFail), static_cast<size_t>(touchNo));
        EXPECT_EQ(played(eResource::SePositive), 0u);
    }
}

TEST_F(SeaPickUpTest, ItemsAtSeaByKindAndStock) {
    struct Case {
        const char* name;
        int itemId;
        int heldBefore;  // -1: as the fresh game holds it
        bool taken;
        const char* text;  // the floating text, or none
        const char* by;
    };
    const Case cases[] = {
        {"a material", kMaterial, 10, true, nullptr, eTag::Boat},
        {"a material held at its maximum", kMaterial, 999, false, "full", eTag::Hook},
        {"a currency", kGold, -1, false, nullptr, eTag::Boat},
    };
    // Item 7 lies alone: the boat's box over it reaches no chest.
    ItemObject* item = map->getItem(7);
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        item->m_tableId = c.itemId;
        // A negative number leaves the stock alone, which the currency case uses. The count is
        // read afterwards, so the comparison holds for whatever amount the game starts with.
        if (c.heldBefore >= 0) items()->setCount(c.itemId, c.heldBefore);
        const int before = items()->getCount(c.itemId);
        clearRecords();
        touch(item->entity(), c.by);
        // A taken item adds exactly one, so 10 becomes 11, while a stock of 999 stays at 999 and
        // the item remains at sea.
        EXPECT_EQ(items()->getCount(c.itemId), before + (c.taken ? 1 : 0));
        EXPECT_EQ(item->entity()->activeSelf(), !c.taken);
        EXPECT_EQ(pending(eScheduler::RespawnItem, kSeaMapId, 7), c.taken);
        EXPECT_EQ(played(eResource::SePositive), c.taken ? 1u : 0u);
        // The text in the case only says whether a message is due; the expected wording is looked
        // up by its string key.
        if (c.text) {
            EXPECT_EQ(floatingTexts(), std::vector<std::string>{StringHelper::get(eString::ItemFull)});
            EXPECT_EQ(played(eResource::SeFail), 1u);
        } else {
            EXPECT_TRUE(floatingTexts().empty());
        }
        // The next case starts from an item at sea.
        if (c.taken) {
            // The wait is ended before the item is shown again. If it stayed, the next case, which
            // expects the item not to be taken, would find a pending work left over from this one.
            scheduler()->EndScheduleWork(eScheduler::RespawnItem, RespawnWorks::key(kSeaMapId, 7));
            item->respawn();
        }
    }
}

TEST_F(SeaPickUpTest, EachChestFloatsAtASlantOfWholeDegreesBetweenMinusFiveAndFour) {
    std::set<float> seen;
    for (int uid : {1, 2, 3, 101}) {
        ChestObject* chest = map->getChest(uid);
        ASSERT_NE(chest, nullptr) << uid;
        // The slant is on the chest's inner root, so it is read there and not from the chest's own
        // transform.
        const engine::Vector3 e = chest->root()->localEulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, -5.f);
            EXPECT_LE(a, 4.f);
            // The cast cuts off the fraction, so only whole degrees compare equal: -3 stays -3,
            // but -3.5 would become -3 and fail.
            EXPECT_EQ(a, static_cast<float>(static_cast<int>(a)));
            seen.insert(a);
        }
    }
    // Four chests with three angles each give twelve values, and the set keeps only distinct ones,
    // so a single shared angle would leave a size of 1.
    EXPECT_GT(seen.size(), 1u);  // not one tilt for all
}
