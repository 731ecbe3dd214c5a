// Every badge kind against a database change that raises it and one that
// clears it, over the fixture tables; and the badge groups by kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/time/TimeSpan.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBoatDB.h"
#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserFarmAnimalDB.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserMarinaDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eBuildingType.h"
#include "game/ui/base/UIMarker.h"
#include "game/ui/base/UIMarkerManager.h"
#include "tests/support/GameFixture.h"

namespace {

// Item ids that the helpers below pass to setCount; these two goods are all that the affordability
// rows vary.
constexpr int kGold = 1;
constexpr int kPlank = 1001;  // the fixture's building material

// The caller names both the key and the type, as in dbOf<UserItemDB>(eDB::Item); the two must
// belong together, since the type is only stated here and not derived from the key.
template <class V>
V* dbOf(eDB key) {
    return DBHelper::getDB<V>(key);
}
// Sets absolute counts, so a later call replaces the earlier stock instead of adding to it. A
// raise with items(100, 1) followed by items(0, 0) ends with nothing in either slot.
void items(int gold, int plank) {
    dbOf<UserItemDB>(eDB::Item)->setCount(kGold, gold);
    dbOf<UserItemDB>(eDB::Item)->setCount(kPlank, plank);
}
void level(int l) { dbOf<UserAltarDB>(eDB::Altar)->setLevel(l); }
// Relative, unlike level() and items(): each call upgrades again from wherever the database
// stands. A helper that calls it in both its raise and its clear therefore upgrades twice within
// one test.
template <class DB>
void build(eDB key, int times) {
    for (int i = 0; i < times; ++i) dbOf<DB>(key)->upgrade();
}
// Level 5 with ample stock, used mostly by rows that must stay hidden, so that a hidden badge
// there cannot be put down to missing goods.
void rich() {
    level(5);
    items(100000, 100);
}
// Takes away the goods and leaves the altar level alone, so a row cleared with it shows that the
// cost by itself hides the badge.
void poor() { items(0, 0); }
// The first boat in use, so the hold has its capacity.
void equipBoat() {
    auto* boats = dbOf<UserBoatDB>(eDB::Boat);
    boats->acquire(1);
    boats->equip(1);
    dbOf<UserStatusDB>(eDB::Status)->calculate();
}
void aquarium() { dbOf<UserFishFarmDB>(eDB::FishFarm)->addFishFarm(1); }
// Starts or removes a 600 second feed timer for each aquarium present at the time of the call. An
// aquarium must therefore be added first, or it gets no timer. The rows expect a badge when no
// timer stands and none while one runs.
void feedCooling(bool cooling) {
    auto* s = GameSchedulerManager::instance();
    for (const auto& [id, farm] : dbOf<UserFishFarmDB>(eDB::FishFarm)->fishFarms()) {
        if (cooling)
            s->CreateScheduler(eScheduler::AdsFeed, id, engine::DateTime(2026, 5, 1, 10, 0, 0),
                               engine::TimeSpan::fromSeconds(600), nullptr, false);
        else s->RemoveScheduleWork(eScheduler::AdsFeed, id);
    }
}
// Empties the hold first, so the result does not depend on earlier fish. Filling goes on until the
// count reaches maxCarry, which comes from the calculated status: equipBoat() has to run before
// this for the limit to be meaningful.
void hold(bool full) {
    auto* carry = dbOf<UserCarryDB>(eDB::Carry);
    carry->removeAllFish();
    if (full)
        while (carry->count() < dbOf<UserStatusDB>(eDB::Status)->maxCarry()) carry->addFish(1);
}
// Both branches repeat the upgrades, so the two states differ in the animal's work, finished or
// cleared, and not in whether the animal is owned.
void farmProduct(bool done) {
    build<UserFarmDB>(eDB::Farm, 1);  // the first animal needs the first farm level
    auto* animals = dbOf<UserFarmAnimalDB>(eDB::FarmAnimal);
    animals->upgrade(1);
    if (done) animals->completeWork(1);
    else animals->clearWork(1);
}
// The second boat: the marina's second level and its cost.
void boatReady(bool ready) {
    build<UserMarinaDB>(eDB::Marina, 2);
    level(1);  // the marina's own next level stays out of reach
    if (ready) items(1500, 5);
    else poor();
}
// The clear step of rows that must never show; the test returns before it would be called.
void nothing() {}

// One case: the raise should show the badge and the clear should hide it again. The name does more
// than label the case, since neverShows() reads the expected result from it and the test's own
// name is built from it. Names must stay distinct once punctuation and spaces have become
// underscores.
struct Row {
    const char* name;
    eMarkerType kind;
    TLib::Args args;
    std::function<void()> raise;
    std::function<void()> clear;
};

// The lambdas capture nothing and run inside the test body, when the fixture's databases exist,
// although the table itself is built at program start. Values often sit right at a threshold: the
// exchange in row 1 shows at 200 gold and hides at 199.
const Row kRows[] = {
    {"Land",
     eMarkerType::Land,
     {},
     [] {
         // Level 2 with 100 gold and 1 plank is enough for the land badge and also for the first
         // farm, house and marina upgrades further down.
         level(2);
         items(100, 1);
     },
     poor},
    {"Map never", eMarkerType::Map, {}, rich, nothing},
    {"Fishnet", eMarkerType::Fishnet, {}, [] { hold(true); }, [] { hold(false); }},
    {"FishingUpgradeAll", eMarkerType::FishingUpgradeAll, {}, rich, poor},
    {"EachFishingUpgrade rod",
     eMarkerType::EachFishingUpgrade,
     {0},
     [] {
         level(2);
         items(50, 0);
     },
     poor},
    {"EachFishingUpgrade line",
     eMarkerType::EachFishingUpgrade,
     {1},
     [] {
         // The line and the reel are raised at level 5, the rod above at level 2; all three need
         // 50 gold and no plank.
         level(5);
         items(50, 0);
     },
     poor},
    {"EachFishingUpgrade reel",
     eMarkerType::EachFishingUpgrade,
     {2},
     [] {
         level(5);
         items(50, 0);
     },
     poor},
    {"EachFishingUpgrade other", eMarkerType::EachFishingUpgrade, {7}, rich, nothing},
    {"EachFishingUpgrade no argument", eMarkerType::EachFishingUpgrade, {}, rich, nothing},
    {"FishFarmAll",
     eMarkerType::FishFarmAll,
     {},
     [] {
         aquarium();
         feedCooling(false);
     },
     [] { feedCooling(true); }},
    {"FishFarmFeeds",
     eMarkerType::FishFarmFeeds,
     {},
     [] {
         aquarium();
         feedCooling(false);
     },
     [] { feedCooling(true); }},
    {"EachFishFarmFeed",
     eMarkerType::EachFishFarmFeed,
     {1},
     [] {
         aquarium();
         feedCooling(false);
     },
     [] { feedCooling(true); }},
    {"EachFishFarmFeed absent aquarium",
     eMarkerType::EachFishFarmFeed,
     {2},
     [] {
         // Only aquarium 1 is added while the badge asks for aquarium 2, so a feed that is ready
         // elsewhere must not light it.
         aquarium();
         feedCooling(false);
     },
     nothing},
    {"QuestAll", eMarkerType::QuestAll, {}, [] { level(2); }, [] { level(1); }},
    {"MainQuest", eMarkerType::MainQuest, {}, [] { level(2); }, [] { level(1); }},
    {"DailyQuest", eMarkerType::DailyQuest, {}, [] { level(5); }, [] { level(1); }},
    {"FarmAll", eMarkerType::FarmAll, {}, [] { farmProduct(true); }, [] { farmProduct(false); }},
    {"FarmItems", eMarkerType::FarmItems, {}, [] { farmProduct(true); }, [] { farmProduct(false); }},
    {"FarmUpgrade",
     eMarkerType::FarmUpgrade,
     {},
     [] {
         level(2);
         items(100, 1);
     },
     poor},
    {"HouseAll",
     eMarkerType::HouseAll,
     {},
     [] {
         level(2);
         items(100, 1);
     },
     poor},
    {"HouseUpgrade",
     eMarkerType::HouseUpgrade,
     {},
     [] {
         // Cleared by dropping the level to 1 with the 100 gold and 1 plank still in stock, which
         // tests the level condition; HouseAll above tests the cost.
         level(2);
         items(100, 1);
     },
     [] { level(1); }},
    {"MarinaAll", eMarkerType::MarinaAll, {}, [] { boatReady(true); }, [] { boatReady(false); }},
    {"MarinaBoats",
     eMarkerType::MarinaBoats,
     {},
     [] { boatReady(true); },
     [] { dbOf<UserBoatDB>(eDB::Boat)->startWork(2, engine::DateTime(2026, 5, 1, 10, 0, 0)); }},
    {"MarinaUpgrade",
     eMarkerType::MarinaUpgrade,
     {},
     [] {
         level(2);
         items(100, 1);
     },
     poor},
    {"ShopAll never", eMarkerType::ShopAll, {}, rich, nothing},
    {"ShopCharacters never", eMarkerType::ShopCharacters, {}, rich, nothing},
    {"EachFarmItem", eMarkerType::EachFarmItem, {1}, [] { farmProduct(true); }, [] { farmProduct(false); }},
    {"EachFarmItem locked animal",
     eMarkerType::EachFarmItem,
     {2},
     [] {
         // Animal 1 is the one upgraded, but the finished work is set on animal 2. Finished work
         // alone must not show a badge for an animal that is not yet owned.
         build<UserFarmDB>(eDB::Farm, 1);
         dbOf<UserFarmAnimalDB>(eDB::FarmAnimal)->upgrade(1);
         dbOf<UserFarmAnimalDB>(eDB::FarmAnimal)->completeWork(2);
     },
     nothing},
    {"EachShopCharacter never", eMarkerType::EachShopCharacter, {1}, rich, nothing},
    {"EachMarinaBoat", eMarkerType::EachMarinaBoat, {2}, [] { boatReady(true); }, [] { boatReady(false); }},
    {"EachMarinaBoat acquired",
     eMarkerType::EachMarinaBoat,
     {2},
     [] { boatReady(true); },
     [] { dbOf<UserBoatDB>(eDB::Boat)->acquire(2); }},
    {"EachBuildingUpgrade house",
     eMarkerType::EachBuildingUpgrade,
     {eBuildingType::House},
     [] {
         // Cleared by building the house instead of emptying the stock: after the upgrade, the
         // next level is no longer within reach at level 2.
         level(2);
         items(100, 1);
     },
     [] { build<UserHouseDB>(eDB::House, 1); }},
    {"EachBuildingUpgrade farm",
     eMarkerType::EachBuildingUpgrade,
     {static_cast<int>(eBuildingType::Farm)},
     [] {
         level(2);
         items(100, 1);
     },
     poor},
    {"EachBuildingUpgrade marina",
     eMarkerType::EachBuildingUpgrade,
     {static_cast<int>(eBuildingType::Marina)},
     [] {
         level(2);
         items(100, 1);
     },
     poor},
    {"EachExchange", eMarkerType::EachExchange, {1}, [] { items(200, 0); }, [] { items(199, 0); }},
    {"EachExchange unknown row", eMarkerType::EachExchange, {9}, rich, nothing},
    {"ExchangeAll", eMarkerType::ExchangeAll, {}, [] { items(200, 0); }, poor},
};

// Rows whose raise must leave the badge hidden.
bool neverShows(const Row& r) {
    // Plain, case-sensitive substring matching, so wording in a row's name changes what the test
    // expects. A row called "EachFarmItem unlocked" would count as hidden, because it contains
    // "locked".
    const std::string n = r.name;
    return n.find("never") != std::string::npos || n.find(" other") != std::string::npos ||
           n.find("no argument") != std::string::npos || n.find("absent") != std::string::npos ||
           n.find("locked") != std::string::npos || n.find("unknown") != std::string::npos;
}

class BadgeKinds : public gametest::GameTest, public ::testing::WithParamInterface<Row> {};

}  // namespace

TEST_P(BadgeKinds, RaisedAndClearedByTheDatabases) {
    const Row& row = GetParam();
    equipBoat();
    poor();  // the starting gold would already buy an exchange  // the default aquarium's advert feed would otherwise be ready
    engine::Entity* object = engine::Entity::create("Badge");
    // The object stays inactive while the component is set up, because enabling it is what
    // registers and evaluates the badge. The kind and the content object must be in place by then.
    object->setActive(false);
    auto* badge = object->addComponent<UIMarker>();
    badge->m_markerType = row.kind;
    badge->m_objContent = object->createChild("Content");
    object->setActive(true);
    // Rows with arguments hand them over after enabling and need an explicit apply() to evaluate
    // again. Rows without any keep the evaluation made on enabling, which is also how the "no
    // argument" case reaches its badge with an empty list.
    if (!row.args.empty()) {
        badge->setData(row.kind, row.args);
        badge->apply();
    }
    EXPECT_FALSE(badge->m_objContent->activeSelf()) << "shown before the change";

    row.raise();
    // The database change is followed by an explicit pass over the kind's group; the test does not
    // count on the change itself refreshing the badge.
    UIMarkerManager::apply(row.kind);
    EXPECT_EQ(badge->m_objContent->activeSelf(), !neverShows(row)) << "after the raising change";
    if (neverShows(row)) return;

    row.clear();
    UIMarkerManager::apply(row.kind);
    EXPECT_FALSE(badge->m_objContent->activeSelf()) << "after the clearing change";
}

INSTANTIATE_TEST_SUITE_P(AllKinds, BadgeKinds, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "EachFishingUpgrade rod" becomes "EachFishingUpgrade_rod". The cast
                             // in the loop keeps isalnum defined for negative char values.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

class BadgeGroups : public gametest::GameTest {};

TEST_F(BadgeGroups, GroupsFollowTheKindAndEnablingLooksAgain) {
    equipBoat();
    level(2);
    items(100, 1);  // every building can be upgraded
    engine::Entity* object = engine::Entity::create("Badge");
    object->setActive(false);
    auto* badge = object->addComponent<UIMarker>();
    badge->m_markerType = eMarkerType::FarmUpgrade;
    badge->m_objContent = object->createChild("Content");
    // Hidden by hand first, so that finding it active later proves that enabling the badge turned
    // it on.
    badge->m_objContent->setActive(false);
    object->setActive(true);
    // Enabled while the condition holds: shown at once.
    EXPECT_TRUE(badge->m_objContent->activeSelf());
    EXPECT_EQ(UIMarkerManager::group(eMarkerType::FarmUpgrade), std::vector<UIMarker*>{badge});

    // Moved to another kind: the old kind's group no longer reaches it.
    badge->setData(eMarkerType::Fishnet, {});
    badge->apply();
    EXPECT_FALSE(badge->m_objContent->activeSelf());
    EXPECT_TRUE(UIMarkerManager::group(eMarkerType::FarmUpgrade).empty());
    // The farm upgrade is still affordable at this point, so a badge still judged by its old kind
    // would show here.
    UIMarkerManager::apply(eMarkerType::FarmUpgrade);
    EXPECT_FALSE(badge->m_objContent->activeSelf());
    UIMarkerManager::apply(eMarkerType::ExchangeAll);  // a kind nobody registered: nothing happens

    // Disposed with the interface: groups empty, but enabling still re-evaluates.
    UIMarkerManager::Dispose();
    EXPECT_TRUE(UIMarkerManager::group(eMarkerType::Fishnet).empty());
    // The full hold would show a registered Fishnet badge. It stays hidden after apply because the
    // emptied group no longer leads to it, until the object is switched off and on.
    hold(true);
    UIMarkerManager::apply(eMarkerType::Fishnet);
    EXPECT_FALSE(badge->m_objContent->activeSelf());
    object->setActive(false);
    object->setActive(true);
    EXPECT_TRUE(badge->m_objContent->activeSelf());
}

TEST_F(BadgeGroups, AFarmAnimalBadgeHidesItsWholeObject) {
    build<UserFarmDB>(eDB::Farm, 1);
    dbOf<UserFarmAnimalDB>(eDB::FarmAnimal)->upgrade(1);
    engine::Entity* object = engine::Entity::create("AnimalBadge");
    object->setActive(false);
    auto* badge = object->addComponent<UIMarkerAnimal>();
    badge->m_markerType = eMarkerType::EachFarmItem;
    // The animal id is given through this field and setData() is never called; the badge builds
    // its single argument from it, as the size check at the end confirms.
    badge->m_farmAnimalId = 1;
    badge->m_objContent = object->createChild("Content");
    object->setActive(true);
    // This kind switches off the object that carries it, not just the content. The manager must
    // still reach it while it is inactive, or the apply below could never bring it back.
    EXPECT_FALSE(object->activeSelf());
    dbOf<UserFarmAnimalDB>(eDB::FarmAnimal)->completeWork(1);
    UIMarkerManager::apply(eMarkerType::EachFarmItem);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(badge->m_objContent->activeSelf());
    EXPECT_EQ(badge->args().size(), 1u);
}
