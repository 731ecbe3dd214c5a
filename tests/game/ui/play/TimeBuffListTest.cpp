// The top bar's list of running buffs: a food cooked in the house adds one
// cell, however many ways the news of the buff reaches the bar.
#include <gtest/gtest.h>

#include <string>

#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgUIAddTimeBuff.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "tests/game/ui/island/IslandFixture.h"

using namespace islandtest;

namespace {
UITimeBuffLayoutGroup* buffList(IslandFixture& x) {
    return x.f.playWindow->entity()->getComponentInChildren<UITimeBuffLayoutGroup>();
}
}  // namespace

TEST(TimeBuffList, ACookedFoodAddsOneCellAndTheMessageAloneAddsOne) {
    IslandFixture x;
    for (int i = 0; i < 2; ++i) x.db<UserHouseDB>(eDB::House)->upgrade();  // row 2 cooks food 4001
    x.items->acquire(kEgg, 2);
    x.items->acquire(kMilk, 1);
    ASSERT_NE(WindowHelper::openHouseWindow(nullptr), nullptr);
    x.f.seconds(0.6f);
    UITimeBuffLayoutGroup* list = buffList(x);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemCount(), 0);
    ASSERT_TRUE(x.tap("UIHouseWindow/Panel/Pages/Page0/FoodPanel/Info/NeedItemPanel/EatButton"));
    x.f.h.runFrames(2);
    ASSERT_EQ(x.db<UserBuffDB>(eDB::Buff)->timeBuffs().size(), 1u);
    EXPECT_EQ(list->itemCount(), 1);
    EXPECT_EQ(list->getDataEnumerator().size(), 1u);

    // The command on its own: one more cell, for that buff.
    GameMsgManager::send<MsgUIAddTimeBuff>(eBuffCategory::Food, kFood);
    x.f.h.runFrames(2);
    ASSERT_EQ(list->itemCount(), 2);
    auto* cell = dynamic_cast<UITimeBuffLayoutGroupItem*>(list->getItemEnumerator()[1].get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->idByCategory(), kFood);
}
