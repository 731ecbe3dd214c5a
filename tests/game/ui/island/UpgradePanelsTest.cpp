// The building upgrade panel and the gear upgrade list as tables over the
// level, the items owned and the altar level, through taps on the real
// canvas, with the cost cells checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/db/UserAltarDB.h"
#include "game/data/db/UserFishingLineDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/db/UserReelDB.h"
#include "game/data/db/UserRodDB.h"
#include "game/data/keys/eCommon.h"
#include "game/data/tables/CommonTable.h"
#include "game/data/keys/eString.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/island/UIHouseWindow.h"
#include "game/ui/island/UILevelUpWindows.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "game/ui/upgrade/UIBuildingUpgradePanel.h"
#include "game/ui/upgrade/UIUpgradeLayoutGroup.h"
#include "tests/game/ui/island/IslandFixture.h"

using namespace islandtest;

// Runs tables of cases, each on an island of its own, so that nothing one case pays or upgrades
// reaches the next. A case writes levels and item counts to the databases first and opens the
// window after, so the cells are filled from that state. It then compares the face shown, taps the
// button on the canvas and reads level, items and windows back from the databases and the UI. The
// building panel at its last row is the exception: it is compared but not tapped. Expected prices
// are worked out from the level, so they hold only for the fixture's tables.
TEST(BuildingUpgradePanel, ShowsAndPaysTheNextHouseRowByLevelItemsAndAltarLevel) {
    struct Case {
        const char* name;
        int builtRows;  // house rows paid before (fixture: 1 and 2 level up, 3 is the last)
        int altar;  // the fixture's altar rows are levels 1, 2 and 5
        int gold, wood;
        bool gated;  // the cost panel dimmed by the altar level
        bool max;
        int tableIdAfter;  // after a tap on the upgrade button
        bool shortToast;
    };
    // The needs grow with the row: row 1 costs 100 gold and 1 wood, row 2 costs 200 gold and 2
    // wood. In "row 1, wood short" the 500 gold would be enough, so the refusal comes from the
    // wood alone, and the gold must stay at 500 as well.
    const Case cases[] = {
        {"not built, altar too low", 0, 1, 500, 5, true, false, 0, false},
        {"not built, paid", 0, 2, 500, 5, false, false, 1, false},
        {"row 1, wood short", 1, 5, 500, 0, false, false, 1, true},
        {"row 1, paid", 1, 5, 500, 5, false, false, 2, false},
        {"at the last row", 3, 5, 500, 5, false, true, 3, false},
    };
    const std::string page = "UIHouseWindow/Panel/Pages/Page2/UpgradePanel/Info/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandFixture x;
        auto* house = x.db<UserHouseDB>(eDB::House);
        // The rows are built before gold and wood are set, so the counts the case starts from are
        // exact whatever upgrade() does to the items.
        for (int i = 0; i < c.builtRows; ++i) house->upgrade();
        x.db<UserAltarDB>(eDB::Altar)->setLevel(c.altar);
        x.items->setCount(UserItemDB::GoldItemId, c.gold);
        x.items->setCount(kWood, c.wood);
        auto* w = WindowHelper::openHouseWindow(nullptr);
        x.f.seconds(0.6f);
        ASSERT_NE(w, nullptr);
        // With no row built no tab is tapped: the window is expected to open on the upgrade page
        // by itself. From row 1 on, the page has to be chosen.
        if (c.builtRows > 0) {
            ASSERT_TRUE(x.tap("UIHouseWindow/Panel/Tabs/Tab2"));
        }
        x.f.seconds(0.6f);
        UIBuildingUpgradePanel* panel = w->m_uiBuildingUpgradePanel.get();
        EXPECT_EQ(x.shown(page + "MaxPanel"), c.max);
        // No next row exists here, so the case ends before the cost cells and the tap, which all
        // work from `next`.
        if (c.max) {
            EXPECT_FALSE(x.shown(page + "NeedItemPanel"));
            EXPECT_FALSE(panel->m_textLevel->entity()->activeSelf());  // row 3 is a change of building
            continue;
        }
        // The row shown is the next one, its cost the row's: gold beside the list, wood in it.
        const int next = c.builtRows + 1;
        // The fixture's wood need equals the row number, so row 2 needs 2 wood.
        const int woodNeed = next;
        EXPECT_EQ(panel->m_textGoldPrice->text(), std::to_string(100 * next));
        auto* list = panel->m_needItemLayoutGroup.get();
        // One entry only: gold has its own text, and counting it in the list as well would make
        // this 2.
        ASSERT_EQ(list->itemCount(), 1);
        auto* cell = dynamic_cast<UINeedItemLayoutGroupItem*>(list->getItemAtDataIndex(0));
        ASSERT_NE(cell, nullptr);
        // The expected text comes from the cell's own formatter, so this checks which two numbers
        // are passed (held, then needed) and not how they are written.
        EXPECT_EQ(cell->m_textCount->text(), UINeedItemLayoutGroupItem::countText(c.wood, woodNeed));
        if (c.builtRows > 0) {
            EXPECT_EQ(panel->m_textLevel->text(), StringHelper::get(eString::LvToLv, c.builtRows, next));
        }
        auto* cost = x.find(page + "NeedItemPanel")->getComponent<engine::ui::CanvasGroup>();
        // The altar gate alone dims the cost. In "row 1, wood short" the panel keeps its full
        // alpha, and the shortage shows only after the tap.
        EXPECT_FLOAT_EQ(cost->alpha(), c.gated ? 0.25f : 1.f);
        EXPECT_EQ(x.shown(page + "LockPanel"), c.gated);
        if (c.gated) {
            EXPECT_EQ(panel->m_textLock->text(), StringHelper::get(eString::NeedAltarLevel, 2));
        }

        // The result of the tap is left unchecked because a gated panel need not take it; the
        // state afterwards decides the case.
        x.tap(page + "NeedItemPanel/UpgradeButton");
        x.f.h.runFrames(2);
        EXPECT_EQ(house->tableId(), c.tableIdAfter);
        // A changed row is the sign of payment. For "row 1, paid" the row goes from 1 to 2, gold
        // from 500 to 300 and wood from 5 to 3; in a refused case both counts must be untouched,
        // so a partial payment fails.
        const bool paid = c.tableIdAfter != c.builtRows;
        EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), paid ? c.gold - 100 * next : c.gold);
        EXPECT_EQ(x.items->getCount(kWood), paid ? c.wood - woodNeed : c.wood);
        EXPECT_EQ(x.f.ui()->isOpenedByPath(eWindow::BuildingLevelUpWindow), paid);
        if (c.shortToast) {
            EXPECT_EQ(x.toast(), StringHelper::get(eString::MsgNotEnough, StringHelper::get(1706)));
        }
        if (paid) {
            auto* up = x.f.ui()->getWindowByPath<UIBuildingLevelUpWindow>(eWindow::BuildingLevelUpWindow);
            ASSERT_NE(up, nullptr);
            // The level-up window has to name the row just reached, not the one left behind.
            EXPECT_EQ(up->m_buildingId, next);
        }
    }
}

TEST(GearUpgradeList, EachGearOverLevelGoldAndAltarLevel) {
    using eType = UIUpgradeLayoutGroupItem::eUpgradeType;
    struct Case {
        const char* name;
        eType type;
        int level;
        int altar;
        int gold;
        // The face before the tap. Normal means that the next row exists and the altar allows it;
        // it says nothing about gold, so a cell short of gold is Normal too.
        enum Face { Normal, Locked, Max } face;
        int levelAfter;  // after a tap on the upgrade button
    };
    // The locked cases hold 1000 gold, so only the altar level can stop them. "Gold short" has 49
    // against a price of 50, one below the limit.
    const Case cases[] = {
        {"rod 1, next row needs altar 2", eType::Rod, 1, 1, 1000, Case::Locked, 1},
        {"rod 1, upgraded", eType::Rod, 1, 2, 1000, Case::Normal, 2},
        {"rod 1, gold short", eType::Rod, 1, 2, 49, Case::Normal, 1},
        {"rod at its top", eType::Rod, 4, 5, 1000, Case::Max, 4},
        {"line 1, next row needs altar 3", eType::FishingLine, 1, 2, 1000, Case::Locked, 1},
        {"reel 1, upgraded to its top", eType::Reel, 1, 5, 100, Case::Normal, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandFixture x;
        // The two gears not under test stay at level 1.
        x.db<UserRodDB>(eDB::Rod)->setLevel(c.type == eType::Rod ? c.level : 1);
        x.db<UserFishingLineDB>(eDB::FishingLine)->setLevel(c.type == eType::FishingLine ? c.level : 1);
        x.db<UserReelDB>(eDB::Reel)->setLevel(c.type == eType::Reel ? c.level : 1);
        x.db<UserAltarDB>(eDB::Altar)->setLevel(c.altar);
        x.items->setCount(UserItemDB::GoldItemId, c.gold);
        auto* w = dynamic_cast<UIFishingUpgradeWindow*>(WindowHelper::openFishingUpgradeWindow(nullptr));
        x.f.seconds(0.6f);
        ASSERT_NE(w, nullptr);
        auto* list = w->uiUpgradeLayoutGroup();
        ASSERT_EQ(list->itemCount(), 3);
        // The enum value serves as the index in the list, so the order of eUpgradeType and the
        // order of the cells must agree.
        auto* cell = dynamic_cast<UIUpgradeLayoutGroupItem*>(list->getItemAtDataIndex(static_cast<int>(c.type)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_textLevel->text(), StringHelper::get(eString::Lv, c.level));
        EXPECT_EQ(cell->m_objLockPanel->activeSelf(), c.face == Case::Locked);
        EXPECT_EQ(cell->m_objUpgradeMaxButtonContent->activeSelf(), c.face == Case::Max);
        EXPECT_EQ(cell->m_objUpgradeButtonContent->activeSelf(), c.face == Case::Normal);
        // Being short of gold does not disable the button: the tap must get through to bring up
        // the toast.
        EXPECT_EQ(cell->m_btnUpgrade->interactable(), c.face == Case::Normal);
        const engine::Color bg = cell->m_bg->color();
        // Only red is compared, so the locked and default backgrounds must differ in red for this
        // to tell them apart.
        EXPECT_EQ(bg.r, (c.face == Case::Locked ? cell->m_colorLockBg : cell->m_colorDefaultBg).r);

        // Tapped whatever the face: on a locked or topped-out cell the tap must change neither
        // level nor gold.
        x.tapEntity(cell->m_btnUpgrade->entity());
        x.f.h.runFrames(2);
        const int after = c.type == eType::Rod           ? x.db<UserRodDB>(eDB::Rod)->level()
                          : c.type == eType::FishingLine ? x.db<UserFishingLineDB>(eDB::FishingLine)->level()
                                                         : x.db<UserReelDB>(eDB::Reel)->level();
        EXPECT_EQ(after, c.levelAfter);
        const bool upgraded = c.levelAfter != c.level;
        EXPECT_EQ(cell->m_objUpgradeEffect->activeSelf(), upgraded);
        // The price follows the level before the tap: leaving level 1 costs 50, so the reel's 100
        // gold ends at 50.
        const int price = 50 * c.level;
        EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), upgraded ? c.gold - price : c.gold);
        if (c.face == Case::Normal && !upgraded) {
            EXPECT_EQ(x.toast(), StringHelper::get(eString::MsgNotEnough, StringHelper::get(1703)));
        }
        // The same cell is read again after the tap: level 2 is the reel's last, so it must turn
        // from the Normal to the Max face without the window being reopened.
        if (c.type == eType::Reel && upgraded) {
            EXPECT_EQ(cell->m_textValue->text(), "+10%");
            EXPECT_TRUE(cell->m_objUpgradeMaxButtonContent->activeSelf());
        }
    }
}

// A rod at an even level, online and short of gold, shows the advert face;
// pressing it plays a rewarded advert: watched, the rod goes up a level and
// keeps the gold; skipped, nothing changes.
TEST(GearUpgradeList, TheAdvertFacePaysTheGoldOfTheNextLevelOnceTheAdvertIsWatched) {
    using Outcome = engine::platform::AdScript::Outcome;
    struct Case {
        const char* name;
        Outcome outcome;
        int levelAfter;
    };
    for (const Case& c : {Case{"watched", Outcome::Rewarded, 3}, Case{"skipped", Outcome::Skipped, 2}}) {
        SCOPED_TRACE(c.name);
        IslandFixture x(c.outcome);
        // The row is added with "0" and then patched to "4", above the rod's level 2. This is done
        // before the window opens, and initialize() follows the assignment so that it works from
        // the new text.
        gametest::addRowsOnce<CommonTable>(eTable::Common, static_cast<int>(eCommon::AdsUpgradeMaxLevel),
                                           R"([{"id": 12, "value": "0"}])");
        gametest::RowPatch<CommonRow> adsMax(eTable::Common, static_cast<int>(eCommon::AdsUpgradeMaxLevel));
        adsMax->value = "4";
        adsMax->initialize();
        x.db<UserRodDB>(eDB::Rod)->setLevel(2);
        x.db<UserAltarDB>(eDB::Altar)->setLevel(5);
        x.items->setCount(UserItemDB::GoldItemId, 60);  // the next level costs 100
        auto* w = dynamic_cast<UIFishingUpgradeWindow*>(WindowHelper::openFishingUpgradeWindow(nullptr));
        x.f.seconds(0.6f);
        ASSERT_NE(w, nullptr);
        auto* cell = dynamic_cast<UIUpgradeLayoutGroupItem*>(w->uiUpgradeLayoutGroup()->getItemAtDataIndex(0));
        ASSERT_NE(cell, nullptr);
        // The advert face takes the place of the normal one, so both are checked. It also has its
        // own button, m_btnAdsUpgrade, which is the one tapped below.
        ASSERT_TRUE(cell->m_objUgradeAdsButtonContent->activeInHierarchy());
        EXPECT_FALSE(cell->m_objUpgradeButtonContent->activeSelf());

        x.tapEntity(cell->m_btnAdsUpgrade->entity());
        // The outcome is known only when the advert has ended, so the wait comes before the frames
        // that let the cell refresh.
        x.waitAdvert();
        x.f.h.runFrames(2);
        EXPECT_EQ(x.db<UserRodDB>(eDB::Rod)->level(), c.levelAfter);
        // Still 60 in both cases: a watched advert replaces the whole price of 100 and does not
        // just add the missing 40.
        EXPECT_EQ(x.items->getCount(UserItemDB::GoldItemId), 60) << "the advert pays the gold";
        EXPECT_EQ(cell->m_objUpgradeEffect->activeSelf(), c.levelAfter == 3);
        // Refreshed: level 3's next row needs altar level 6, so the cell is locked.
        EXPECT_EQ(cell->m_objUgradeAdsButtonContent->activeSelf(), c.levelAfter == 2);
        EXPECT_EQ(cell->m_objLockPanel->activeSelf(), c.levelAfter == 3);
        EXPECT_EQ(cell->m_textLevel->text(), StringHelper::get(eString::Lv, c.levelAfter));
    }
}
