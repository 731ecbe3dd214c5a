// The house through the real canvas: cooking a food into a buff that counts
// down in the top bar and expires, the locked tabs and foods, costumes
// bought for gold or by an advert and equipped.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserBuffDB.h"
#include "game/data/db/UserCharacterDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/keys/eString.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/island/UIBuildingTab.h"
#include "game/ui/island/UIHouseLists.h"
#include "game/ui/island/UIHouseWindow.h"
#include "game/ui/island/UITimeBuffLayoutGroup.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"
#include "game/ui/window/UINotEnoughItemWindow.h"
#include "tests/game/ui/island/IslandFixture.h"

using namespace islandtest;
using engine::platform::AdScript;

namespace {
const std::string kEat = "UIHouseWindow/Panel/Pages/Page0/FoodPanel/Info/NeedItemPanel/EatButton";
const std::string kCostumeInfo = "UIHouseWindow/Panel/Pages/Page1/CostumePanel/Info/";

UIHouseWindow* openHouse(IslandFixture& x) {
    auto* w = WindowHelper::openHouseWindow(nullptr);
    x.f.seconds(0.6f);
    return w;
}

void buildHouse(IslandFixture& x, int rows) {
    for (int i = 0; i < rows; ++i) x.db<UserHouseDB>(eDB::House)->upgrade();
}

UITimeBuffLayoutGroup* buffList(IslandFixture& x) {
    return x.f.playWindow->entity()->getComponentInChildren<UITimeBuffLayoutGroup>();
}

UITimeBuffLayoutGroupItem* buffCell(IslandFixture& x, size_t i) {
    auto* list = buffList(x);
    if (!list || list->itemCount() <= static_cast<int>(i)) return nullptr;
    return dynamic_cast<UITimeBuffLayoutGroupItem*>(list->getItemEnumerator()[i].get());
}
}  // namespace

TEST(HouseWindow, CookingAFoodStartsItsBuffWhichCountsDownInTheTopBarAndExpires) {
    IslandFixture x;
    buildHouse(x, 2);
    x.items->acquire(kEgg, 3);
    x.items->acquire(kMilk, 1);
    ASSERT_NE(openHouse(x), nullptr);
    ASSERT_EQ(buffList(x)->itemCount(), 0);
    // The first food is selected and shows its cost and its duration as minutes and seconds.
    EXPECT_EQ(x.text("UIHouseWindow/Panel/Pages/Page0/FoodPanel/Info/BuffTime"),
              StringHelper::get(eString::MinuteSec, 10, 0));
    ASSERT_TRUE(x.tap(kEat));
    x.f.h.runFrames(2);
    EXPECT_EQ(x.items->getCount(kEgg), 1);
    EXPECT_EQ(x.items->getCount(kMilk), 0);
    ASSERT_EQ(x.db<UserBuffDB>(eDB::Buff)->timeBuffs().size(), 1u);
    EXPECT_EQ(x.toast(), StringHelper::get(eString::MsgActivateBuff));

    UITimeBuffLayoutGroupItem* cell = buffCell(x, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->idByCategory(), kFood);
    EXPECT_EQ(cell->m_textTime->text(), StringHelper::get(eString::MinuteOnly, 9));  // 599.x s left
    // Down the scripted clock, on real frames: 9 minutes, then seconds, then gone.
    x.f.h.runFrames(2700, 0.2f);  // 540 s
    ASSERT_NE(buffCell(x, 0), nullptr);
    EXPECT_EQ(buffCell(x, 0)->m_textTime->text(), StringHelper::get(eString::MinuteOnly, 1));
    x.f.h.runFrames(25, 0.2f);  // 5 s more: under 55 s left, shown as of the frame before
    EXPECT_EQ(buffCell(x, 0)->m_textTime->text(), StringHelper::get(eString::Sec, 55));
    x.f.h.runFrames(300, 0.2f);
    EXPECT_EQ(buffList(x)->itemCount(), 0);
    EXPECT_TRUE(x.db<UserBuffDB>(eDB::Buff)->timeBuffs().empty());

    // Short of the cost: nothing is taken, and the farm is offered instead.
    x.f.seconds(3.f);
    ASSERT_TRUE(x.tap(kEat));
    x.f.seconds(0.6f);
    EXPECT_EQ(x.items->getCount(kEgg), 1);
    EXPECT_TRUE(x.f.ui()->isOpenedByPath(eWindow::MessageWindow));
    EXPECT_TRUE(x.db<UserBuffDB>(eDB::Buff)->timeBuffs().empty());
}

TEST(HouseWindow, LockedTabsAndFoodsRefuseAndBuildingTheHouseUnlocksThemAtOnce) {
    IslandFixture x;
    x.items->acquire(kEgg, 5);
    x.items->acquire(kMilk, 5);
    x.items->acquire(UserItemDB::GoldItemId, 1000);
    x.items->acquire(kWood, 10);
    auto* w = openHouse(x);
    ASSERT_NE(w, nullptr);
    // Not built: the upgrade tab, showing the first construction.
    EXPECT_EQ(w->uiHouseTab()->selectTabItemId(), static_cast<int>(eHouseTab::Upgrade));
    EXPECT_TRUE(x.shown("UIHouseWindow/Panel/Tabs/Tab0/Lock"));
    ASSERT_TRUE(x.tap("UIHouseWindow/Panel/Tabs/Tab0"));
    x.f.h.runFrames(2);
    EXPECT_EQ(w->uiHouseTab()->selectTabItemId(), static_cast<int>(eHouseTab::Upgrade));

    // The altar level gates the cost panel (row 1 needs level 2).
    auto* cost = x.find("UIHouseWindow/Panel/Pages/Page2/UpgradePanel/Info/NeedItemPanel")
                     ->getComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(cost->alpha(), 0.25f);
    EXPECT_TRUE(x.shown("UIHouseWindow/Panel/Pages/Page2/UpgradePanel/Info/LockPanel"));
    x.db<UserAltarDB>(eDB::Altar)->setLevel(2);
    w->m_uiBuildingUpgradePanel->refresh();
    EXPECT_FLOAT_EQ(cost->alpha(), 1.f);
    const int gold = x.items->getCount(UserItemDB::GoldItemId);
    ASSERT_TRUE(x.tap("UIHouseWindow/Panel/Pages/Page2/UpgradePanel/Info/NeedItemPanel/UpgradeButton"));
    x.f.h.runFrames(2);
    EXPECT_EQ(x.db<UserHouseDB>(eDB::House)->tableId(), 1);
    EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), gold - 100);
    EXPECT_EQ(x.items->getCount(kWood), 9);
    EXPECT_TRUE(x.f.ui()->isOpenedByPath(eWindow::BuildingLevelUpWindow));
    // The tabs unlock at once, while the level-up window is still up.
    EXPECT_FALSE(x.shown("UIHouseWindow/Panel/Tabs/Tab0/Lock"));
    EXPECT_FALSE(w->uiHouseTab()->getTabItem<UIBuildingTabItem>(0)->isLock());

    // House row 1 does not reach the food's row 2: the food is shown locked and eating it does nothing.
    x.f.seconds(2.f);
    x.f.tapBackdrop();
    x.f.seconds(0.6f);
    ASSERT_FALSE(x.f.ui()->isOpenedByPath(eWindow::BuildingLevelUpWindow));
    ASSERT_TRUE(x.tap("UIHouseWindow/Panel/Tabs/Tab0"));
    x.f.seconds(0.6f);
    EXPECT_EQ(w->uiHouseTab()->selectTabItemId(), static_cast<int>(eHouseTab::Food));
    EXPECT_TRUE(x.shown("UIHouseWindow/Panel/Pages/Page0/FoodPanel/Info/LockPanel"));
    x.tap(kEat);  // the cost area takes no input
    x.f.h.runFrames(2);
    EXPECT_EQ(x.items->getCount(kEgg), 5);
    EXPECT_TRUE(x.db<UserBuffDB>(eDB::Buff)->timeBuffs().empty());
}

TEST(HouseWindow, CostumesAreBoughtForGoldOrByAnAdvertAndThenEquipped) {
    struct Case {
        const char* name;
        int cell;  // fixture Character rows: 1 free, 2 for 3000 gold, 3 by advert
        int gold;
        AdScript::Outcome advert;
        bool acquired;
        bool notEnoughWindow;
    };
    const Case cases[] = {
        {"gold, enough", 1, 5000, AdScript::Outcome::Rewarded, true, false},
        {"gold, short", 1, 2999, AdScript::Outcome::Rewarded, false, true},
        {"advert watched", 2, 0, AdScript::Outcome::Rewarded, true, false},
        {"advert skipped", 2, 0, AdScript::Outcome::Skipped, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandFixture x(c.advert);
        buildHouse(x, 1);
        x.items->setCount(UserItemDB::GoldItemId, c.gold);
        auto* w = openHouse(x);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(x.tap("UIHouseWindow/Panel/Tabs/Tab1"));
        x.f.seconds(0.4f);
        // Four and more empty cells fill the grid to nine.
        EXPECT_EQ(w->m_uiCostumePanel->m_uiCostumeLayoutGroup->itemCount(), 9);
        auto* cell = w->m_uiCostumePanel->m_uiCostumeLayoutGroup->getItemAtDataIndex(c.cell);
        ASSERT_NE(cell, nullptr);
        x.tapEntity(cell->entity());
        x.f.h.runFrames(2);
        const int id = c.cell + 1;
        ASSERT_EQ(w->m_uiCostumePanel->m_uiCostumeInfoPanel->characterId(), id);
        const bool byAdvert = c.cell == 2;
        EXPECT_TRUE(x.shown(kCostumeInfo + (byAdvert ? "BuyAdsPanel" : "BuyPanel")));
        ASSERT_TRUE(x.tap(kCostumeInfo + (byAdvert ? "BuyAdsPanel" : "BuyPanel")));
        if (byAdvert) x.waitAdvert();
        else x.f.seconds(0.4f);
        auto* characters = x.db<UserCharacterDB>(eDB::Character);
        EXPECT_EQ(characters->isAcquired(id), c.acquired);
        EXPECT_EQ(x.f.ui()->isOpenedByPath(eWindow::NotEnoughItemWindow), c.notEnoughWindow);
        EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), c.acquired && !byAdvert ? c.gold - 3000 : c.gold);
        // The advert's reward is logged only when it was watched to its end.
        const size_t rewardLogs = x.f.taps.events.countIf([&](const FirebaseAnalytics::Event& e) {
            return e.name == "EventAds" && e.parameterName == "AdsReward";
        });
        EXPECT_EQ(rewardLogs, byAdvert && c.acquired ? 1u : 0u);
        if (rewardLogs) {
            EXPECT_TRUE(x.f.taps.events.countIf([&](const FirebaseAnalytics::Event& e) {
                return e.parameterValue == "AdsGetCostume_Id_" + std::to_string(id);
            }));
        }
        if (!c.acquired) continue;
        // Bought: the equip face, which equips it.
        x.f.seconds(2.f);
        EXPECT_TRUE(x.shown(kCostumeInfo + "EquipPanel"));
        EXPECT_FALSE(x.shown(kCostumeInfo + "BuyPanel"));
        ASSERT_TRUE(x.tap(kCostumeInfo + "EquipPanel"));
        x.f.h.runFrames(2);
        EXPECT_EQ(characters->equipId(), id);
        EXPECT_TRUE(x.shown(kCostumeInfo + "EquippedPanel"));
    }
}
