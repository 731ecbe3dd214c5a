// The item, equipment and catch databases survive a save and a load into a
// fresh manager with values that differ from their defaults.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/db/UserCarryDB.h"
#include "game/data/db/UserCatalogDB.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

// Fills six databases through their own methods, saves them all, loads them into a fresh manager
// and reads the same facts back. The values are chosen to differ from a new game's, so a database
// that lost its file would show. The pointers belong to the manager they came from, so each one is
// fetched again after the load.
class UserItemCatchRoundTrip : public DatabaseTest {};

TEST_F(UserItemCatchRoundTrip, NonDefaultValuesSurviveASaveAndALoad) {
    auto* items = db<UserItemDB>(eDB::Item);
    // A new game already holds 500 gold, so this makes the 1734 expected after the load.
    items->acquire(1, 1234);
    items->acquire(1001, 77);
    items->setCount(3021, 5);
    auto* equips = db<UserEquipmentDB>(eDB::Equipment);
    equips->equip(eEquipmentType::HideBait, 3021);
    equips->equip(eEquipmentType::Sinker, 3021);
    auto* carry = db<UserCarryDB>(eDB::Carry);
    // Fish 8 is carried twice around fish 2, so both duplicates and order must survive; the prices
    // add up to 80 + 20 + 80.
    carry->addFish(8);
    carry->addFish(2);
    carry->addFish(8);
    auto* catalog = db<UserCatalogDB>(eDB::Catalog);
    // Added in descending order, so a load that sorted the ids would fail the comparison with 7,
    // 4.
    catalog->addFish(7);
    catalog->addFish(4);
    auto* chests = db<UserChestDB>(eDB::Chest);
    chests->acquireChest(1, 1, 40);
    // If the chest were refused, the 0 would open nothing expected and the checks on chest 2 would
    // fail.
    const int second = chests->acquireChest(1001, 3021, 2).value_or(0);
    chests->setOpened(second, true);
    db<UserStatusDB>(eDB::Status)->setCurBaitSize(eFishGradeType::Big);

    m->saveAllDB();
    loadFresh();

    items = db<UserItemDB>(eDB::Item);
    EXPECT_EQ(items->getCount(1), 1734);
    EXPECT_EQ(items->getCount(1001), 77);
    EXPECT_EQ(items->getCount(3021), 5);
    equips = db<UserEquipmentDB>(eDB::Equipment);
    EXPECT_EQ(equips->getIdByType(eEquipmentType::HideBait), 3021);
    EXPECT_EQ(equips->getIdByType(eEquipmentType::Sinker), 3021);
    EXPECT_FALSE(equips->isEquipped(eEquipmentType::GradeBait));
    carry = db<UserCarryDB>(eDB::Carry);
    ASSERT_EQ(carry->count(), 3);
    EXPECT_EQ(carry->carries()[1]->fishId, 2);
    EXPECT_EQ(carry->getAllPrice(), 80 + 20 + 80);
    catalog = db<UserCatalogDB>(eDB::Catalog);
    EXPECT_EQ(catalog->fishIds(), (std::vector<int>{7, 4}));
    EXPECT_EQ(catalog->fishCount(), 1);
    chests = db<UserChestDB>(eDB::Chest);
    // Stops here when a chest is missing, before getChest(1) is dereferenced.
    ASSERT_EQ(chests->getEnumerator().size(), 2u);
    EXPECT_FALSE(chests->isOpened(1));
    EXPECT_EQ(chests->getChest(1)->rewardCount, 40);
    EXPECT_TRUE(chests->isOpened(2));
    EXPECT_EQ(chests->getTableId(2), 1001);
    EXPECT_EQ(chests->getItemId(2), 3021);
    EXPECT_EQ(db<UserStatusDB>(eDB::Status)->curBaitSize(), eFishGradeType::Big);
}
