// The cost list and the add-slot window through the real canvas: gold left
// out of the list but shown beside it, short counts in red, the decision
// handed to the caller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/save/DBHelper.h"
#include "game/ui/need/UIAddSlotWindow.h"
#include "game/ui/need/UINeedItemLayoutGroup.h"
#include "tests/support/PlayFixture.h"

namespace {

// The tests put kGold into a cost and expect it beside the list, while kWood and kSinker get cells
// of their own. The icon names checked below belong to these ids.
constexpr int kGold = 1, kWood = 1001, kSinker = 3021;
constexpr const char* kWindow = "RootCanvas/UIAddSlotWindow/Panel/";

// A cell of another type goes in as null instead of being skipped, so the size is the list's full
// item count. The pointers are borrowed from the list: fetch them again after it is refilled.
std::vector<UINeedItemLayoutGroupItem*> cells(UINeedItemLayoutGroup* list) {
    std::vector<UINeedItemLayoutGroupItem*> out;
    for (auto& ref : list->getItemEnumerator()) out.push_back(dynamic_cast<UINeedItemLayoutGroupItem*>(ref.get()));
    return out;
}

// Gives null when the opened window is of another type, which the tests catch with ASSERT_NE
// before they touch it.
UIAddSlotWindow* open(std::shared_ptr<UIBuyWindowCreateData> data) {
    return dynamic_cast<UIAddSlotWindow*>(WindowHelper::openAddSlotWindow(std::move(data)));
}

// Sets the count outright, so a test does not depend on what a fresh game owns.
void setOwned(int itemId, int count) { DBHelper::getDB<UserItemDB>(eDB::Item)->setCount(itemId, count); }

}  // namespace

TEST(NeedItemList, LeavesGoldOutKeepsOrderAndMarksShortCountsRed) {
    gametest::PlayFixture f;
    // Gold (300 of 500) and wood (1 of 3) are short, while the sinkers (2 of 2) are exactly
    // enough, the edge at which a count is not red.
    setOwned(kGold, 300);
    setOwned(kWood, 1);
    setOwned(kSinker, 2);
    auto data = std::make_shared<UIBuyWindowCreateData>();
    // Ids and counts pair up by index: 500 gold, 3 wood, 2 sinkers.
    data->itemIds = {kGold, kWood, kSinker};
    data->itemCounts = {500, 3, 2};
    data->desc = "Add one more slot?";
    auto* w = open(data);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_desc->text(), "Add one more slot?");
    auto list = cells(w->m_layoutGroup.get());
    // Three costs less the gold leave two cells. This is an ASSERT because the lines below index
    // into the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->m_textCount->text(), "<color=#FF0000>1</color>/3");
    EXPECT_EQ(list[0]->m_imgIcon->spriteName(), "icon_wood");
    EXPECT_EQ(list[1]->m_textCount->text(), "2/2");
    EXPECT_EQ(list[1]->m_imgIcon->spriteName(), "icon_sinker");
    // The gold the caller will charge is shown beside the list, short in red too.
    EXPECT_TRUE(w->m_objGold->activeSelf());
    EXPECT_EQ(w->m_textGold->text(), "<color=#FF0000>300</color>/500");

    // Owning enough turns the count back to the ink colour.
    setOwned(kWood, 3);
    // Emptied first so that the one new cell stands alone. The local list still holds the earlier
    // cells, hence the fresh calls to cells().
    w->m_layoutGroup->removeAll();
    w->m_layoutGroup->addItems({kWood}, {3});
    ASSERT_EQ(cells(w->m_layoutGroup.get()).size(), 1u);
    EXPECT_EQ(cells(w->m_layoutGroup.get())[0]->m_textCount->text(), "3/3");
}

TEST(NeedItemList, ACostWithoutGoldHidesTheGoldPart) {
    gametest::PlayFixture f;
    auto data = std::make_shared<UIBuyWindowCreateData>();
    data->itemIds = {kWood};
    data->itemCounts = {4};
    auto* w = open(data);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->m_objGold->activeSelf());
    EXPECT_EQ(cells(w->m_layoutGroup.get()).size(), 1u);
}

TEST(AddSlotWindow, HandsTheDecisionToTheCallerWhoDecidesWhetherItCloses) {
    gametest::PlayFixture f;
    int yes = 0;
    UIGameWindow* given = nullptr;
    auto data = std::make_shared<UIBuyWindowCreateData>();
    data->itemIds = {kWood};
    data->itemCounts = {3};
    // Counts the call and keeps the window it was given, but does not close it, as a caller does
    // when the payment fails.
    data->yesCallback = [&](UIGameWindow* window) {
        ++yes;
        given = window;
    };
    auto* w = open(data);
    ASSERT_NE(w, nullptr);
    f.seconds(0.5f);
    EXPECT_TRUE(w->m_btnYes->entity()->activeSelf());
    EXPECT_TRUE(w->m_btnNo->entity()->activeSelf());
    // No adsCallback was set, so the advert button stays hidden.
    EXPECT_FALSE(w->m_btnAds->entity()->activeSelf());
    ASSERT_TRUE(f.h.tap(std::string(kWindow) + "YesButton"));
    f.seconds(0.5f);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(given, w);
    EXPECT_TRUE(f.ui()->isOpenedByPath(UIAddSlotWindow::kPath));  // a refused payment leaves it open
    ASSERT_TRUE(f.h.tap(std::string(kWindow) + "NoButton"));
    f.seconds(0.5f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIAddSlotWindow::kPath));
    // Still one: closing with No did not run yesCallback.
    EXPECT_EQ(yes, 1);
}

TEST(AddSlotWindow, WithoutACallbackYesOnlyClosesAndAnAdvertOffersOnlyItsButton) {
    gametest::PlayFixture f;
    auto* w = open(std::make_shared<UIBuyWindowCreateData>());
    ASSERT_NE(w, nullptr);
    f.seconds(0.5f);
    ASSERT_TRUE(f.h.tap(std::string(kWindow) + "YesButton"));
    f.seconds(0.5f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIAddSlotWindow::kPath));

    int ads = 0;
    auto data = std::make_shared<UIBuyWindowCreateData>();
    // With adsCallback alone, both Yes and No are hidden, which leaves the back key as the way out
    // tested below.
    data->adsCallback = [&](UIGameWindow*) { ++ads; };
    w = open(data);
    ASSERT_NE(w, nullptr);
    f.seconds(0.5f);
    EXPECT_TRUE(w->m_btnAds->entity()->activeSelf());
    EXPECT_FALSE(w->m_btnYes->entity()->activeSelf());
    EXPECT_FALSE(w->m_btnNo->entity()->activeSelf());
    ASSERT_TRUE(f.h.tap(std::string(kWindow) + "AdsButton"));
    EXPECT_EQ(ads, 1);
    // The back key dismisses it.
    f.h.backKey();
    f.seconds(0.5f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIAddSlotWindow::kPath));
}
