// The shop and package windows through their buttons over the shipped rows,
// with the advert simulator: advert cells grant their item after a rewarded
// advert (a drawn count includes the row's maximum) and cool down; product
// cells show their contents and price, and their purchase is refused.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/TapRecord.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/tables/RewardTable.h"
#include "game/data/tables/ShopTable.h"
#include "game/data/text/StringHelper.h"
#include "game/ui/shop/UIPackageInfoWindow.h"
#include "game/ui/shop/UIShopWindow.h"
#include "game/ui/window/UIToastWindow.h"
#include "services/ads/GameAdsManager.h"
#include "tests/support/PlayFixture.h"

namespace {

using engine::platform::AdNetwork;
using engine::platform::AdScript;
using engine::platform::NetworkReachability;
using engine::platform::Reachability;
using gametest::PlayFixture;

// Returns the manager's own row, not a copy: the tests write through the pointer (`active`,
// `intervalTime`, `minCount`) and the game code then reads the changed value. The id must exist,
// since callers use the result without a null check.
template <class R>
R* row(eTable table, int id) {
    return GameTableManager::instance()->getRow<R>(table, id);
}

// The shop opened over a started advert manager whose adverts reward.
struct Shop {
    // Held by reference, so the fixture has to be declared before the Shop and outlive it.
    PlayFixture& f;
    UIShopWindow* window = nullptr;
    explicit Shop(PlayFixture& fixture) : f(fixture) {
        // Set before the advert manager starts. The override is global state, which is why the
        // destructor clears it again for the tests that follow.
        Reachability::setOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        AdScript script;
        script.outcome = AdScript::Outcome::Rewarded;
        script.loadSeconds = 0.1;
        script.showSeconds = 0.5;
        AdNetwork::current().setScript(script);
        GameAdsManager::instance()->initialize();
        // Initialising finishes over later frames, so this gives the manager up to 30 of them
        // before the window and its advert cells are built.
        f.h.runUntil([] { return GameAdsManager::instance()->initialized(); }, 30);
        window = WindowHelper::openShopWindow(std::make_shared<UIGameWindowCreateData>());
        f.seconds(0.6f);
    }
    ~Shop() { Reachability::setOverride(std::nullopt); }

    // The default type finds a cell of either kind. Naming a derived type also filters by it, so
    // `cell<UIShopInAppLayoutGroupItem>(2)` is null because row 2 has an advert cell.
    template <class C = UIShopLayoutGroupItem>
    C* cell(int shopId) const {
        for (const auto& ref : window->m_uiShopLayoutGroup->getItemEnumerator())
            if (auto* c = dynamic_cast<C*>(ref.get()); c && c->shopId() == shopId) return c;
        return nullptr;
    }
    std::vector<int> shopIds() const {
        std::vector<int> out;
        for (const auto& ref : window->m_uiShopLayoutGroup->getItemEnumerator())
            if (auto* c = dynamic_cast<UIShopLayoutGroupItem*>(ref.get())) out.push_back(c->shopId());
        return out;
    }
    // Taps the advert button once it shows, then waits for the advert to end.
    bool watchAdvert(int shopId) {
        // False means one of the steps failed: no such advert cell, a button that stayed hidden
        // for 700 frames, a missed tap, or no acquire toast within 300 frames. A toast still open
        // from an earlier advert would end the last wait at once, so callers that repeat this let
        // the old one go first.
        auto* c = cell<UIShopAdsLayoutGroupItem>(shopId);
        if (!c || !f.h.runUntil([&] { return c->m_button->entity()->activeInHierarchy(); }, 700)) return false;
        if (!f.tap(c->m_button->entity())) return false;
        return f.h.runUntil([&] { return f.ui()->isOpenedByPath(eWindow::AcquireToastWindow); }, 300);
    }
    int lastGranted() const {
        auto* w = f.window<UIGameWindow>(eWindow::AcquireToastWindow);
        auto data = w ? std::dynamic_pointer_cast<UIAcquireToastWindowCreateData>(w->createData()) : nullptr;
        // -1 stands for no toast, other data, or a toast with several counts. No granted count is
        // negative, so it can't pass for one.
        return data && data->counts.size() == 1 ? data->counts[0] : -1;
    }
};

}  // namespace

// Goes through the shop twice: first with the shipped rows, then with the product row switched on.
// The inner block closes the first window and ends its helper before the row changes.
TEST(ShopWindow, ActiveRowsInTableOrderAndAProductCellShowsItsContentsAndRefusesThePurchase) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    {
        Shop shop(f);
        ASSERT_NE(shop.window, nullptr);
        EXPECT_EQ(shop.shopIds(), (std::vector<int>{1, 2, 3}));  // row 4 is not active
        shop.window->onClose();
        f.seconds(0.6f);
    }
    row<ShopRow>(eTable::Shop, 4)->active = true;
    Shop shop(f);
    // `shopIds` reads the cells that exist, so the list is rebuilt here from the rows now that row
    // 4 is active.
    shop.window->m_uiShopLayoutGroup->addItems();
    f.h.runFrames(2);
    EXPECT_EQ(shop.shopIds(), (std::vector<int>{1, 2, 3, 4}));
    auto* product = shop.cell<UIShopInAppLayoutGroupItem>(4);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->m_uiPackageLayoutGroup->itemCount(), 4);
    EXPECT_EQ(product->m_textPrice->text(), StringHelper::get(42932));
    EXPECT_EQ(product->m_textDesc->text(), StringHelper::get(row<ShopRow>(eTable::Shop, 4)->descId));
    // An item cell's text names its count.
    EXPECT_EQ(shop.cell(2)->m_textDesc->text(), StringHelper::get(row<ShopRow>(eTable::Shop, 2)->descId, 5));

    // Scroll to the product and buy: refused, nothing granted.
    shop.window->m_scrollRect->setHorizontalNormalizedPosition(1.f);
    // Position 1 is the right-hand end of the list, where the product sits. The frames let the
    // scrolled cells move before the tap is aimed at the button.
    f.h.runFrames(2);
    auto* items = f.db<UserItemDB>(eDB::Item);
    const int gold = items->getCount(1);
    ASSERT_TRUE(f.tap(product->m_button->entity()));
    f.h.runFrames(2);
    EXPECT_EQ(f.lastToast(), StringHelper::get(42931));
    EXPECT_EQ(items->getCount(1), gold);
    f.seconds(2.f);

    // Its contents button opens the package window: the four items in order.
    ASSERT_TRUE(f.tap(product->entity()->find("ContentsButton")));
    f.seconds(0.6f);
    auto* info = f.window<UIPackageInfoWindow>(eWindow::PackageInfoWindow);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->shopId(), 4);
    EXPECT_EQ(info->m_textTitle->text(), StringHelper::get(row<ShopRow>(eTable::Shop, 4)->titleId));
    std::vector<std::string> counts, names;
    for (const auto& ref : info->m_uiPackageInfoLayoutGroup->getItemEnumerator()) {
        auto* c = dynamic_cast<UIPackageInfoLayoutGroupItem*>(ref.get());
        counts.push_back(c->m_textCount->text());
        names.push_back(c->m_textName->text());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"x1000", "x10", "x10", "x5"}));
    // The second entry stands for reward row 12, the one counted as x10 above, so its name has to
    // come from that reward row.
    EXPECT_EQ(names[1], StringHelper::get(row<RewardRow>(eTable::Reward, 12)->nameLinkId));
}

// Opened directly with a shop id, without the shop window or the advert manager. The title needs
// only the shop row, while a row that is no package leaves the list at zero entries.
TEST(ShopWindow, APackageWindowForAShopRowOfOneItemShowsItsTitleAndAnEmptyList) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    auto data = std::make_shared<UIPackageInfoWindowCreateData>();
    data->shopId = 2;
    auto* info = dynamic_cast<UIPackageInfoWindow*>(WindowHelper::openPackageInfoWindow(data));
    ASSERT_NE(info, nullptr);
    f.seconds(0.6f);
    EXPECT_EQ(info->m_textTitle->text(), StringHelper::get(row<ShopRow>(eTable::Shop, 2)->titleId));
    EXPECT_EQ(info->m_uiPackageInfoLayoutGroup->itemCount(), 0);
}

TEST(ShopWindow, AnAdvertCellGrantsItsItemThenCountsDownItsCoolDownDuringWhichItAsksNoAdvert) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    row<AdsSystemRow>(eTable::AdsSystem, 6)->intervalTime = 60;
    Shop shop(f);
    // Listens from before the first advert, so its size is the total number of requests made in
    // this test.
    engine::testing::TapRecord<eAdsSystem> asked(GameAdsManager::requested());
    auto* items = f.db<UserItemDB>(eDB::Item);
    const int wood = items->getCount(1001);
    ASSERT_TRUE(shop.watchAdvert(2));
    EXPECT_EQ(items->getCount(1001), wood + 5);  // minCount and maxCount both 5
    EXPECT_EQ(shop.lastGranted(), 5);
    auto* c = shop.cell<UIShopAdsLayoutGroupItem>(2);
    f.h.runFrames(2);
    const std::string shown = c->m_textRemainTime->text();
    // Part of a second may already have run off between the grant and this read, so both texts are
    // right for a 60 second cool-down.
    EXPECT_TRUE(shown == "1:00" || shown == "0:59") << shown;
    ASSERT_NE(GameSchedulerManager::instance()->GetScheduleWork(eScheduler::AdsShop, 6), nullptr);

    // During the cool-down a tap asks no advert.
    f.seconds(2.f);
    ASSERT_TRUE(f.tap(c->m_button->entity()));
    f.h.runFrames(5);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(items->getCount(1001), wood + 5);
    // With the 2 seconds above, about 32 of the 60 have passed and some 28 remain, hence the
    // leading "0:". The 31 that follow carry it past the end, where the scheduled work is gone and
    // the text is back to its idle string.
    f.play(30);
    EXPECT_EQ(c->m_textRemainTime->text().substr(0, 2), "0:");
    f.play(31);
    EXPECT_EQ(GameSchedulerManager::instance()->GetScheduleWork(eScheduler::AdsShop, 6), nullptr);
    EXPECT_EQ(c->m_textRemainTime->text(), StringHelper::get(2078));
    // Afterwards the advert is asked for again.
    ASSERT_TRUE(shop.watchAdvert(2));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(items->getCount(1001), wood + 10);
}

TEST(ShopWindow, ADrawnCountRunsFromTheRowsMinimumUpToAndIncludingItsMaximum) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    row<AdsSystemRow>(eTable::AdsSystem, 1)->intervalTime = 0;  // no cool-down: the plain handler
    // The narrowest range that tells the bounds apart: if the maximum were left out, each draw
    // would give 1.
    row<RewardRow>(eTable::Reward, 3)->minCount = 1;
    row<RewardRow>(eTable::Reward, 3)->maxCount = 2;
    Shop shop(f);
    EXPECT_EQ(shop.cell<UIShopAdsLayoutGroupItem>(3)->m_textRemainTime->text(), StringHelper::get(2078));
    std::multiset<int> drawn;
    // If both counts are equally likely, 16 draws miss one of them about once in 32768 runs.
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(shop.watchAdvert(3)) << i;
        drawn.insert(shop.lastGranted());
        f.seconds(2.5f);
    }
    // A sum of 16 also rules out other values, including the -1 of a toast that could not be read.
    EXPECT_EQ(drawn.count(1) + drawn.count(2), 16u);
    EXPECT_GT(drawn.count(2), 0u);  // the maximum comes up too
    EXPECT_GT(drawn.count(1), 0u);
}
