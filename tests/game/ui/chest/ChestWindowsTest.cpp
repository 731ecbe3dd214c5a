// A chest from the sea to its reward, through the real canvas: the rig's
// hook takes a chest of a real sea template, its icon appears in the play
// window's notifier after the chest picture's flight, a tap plays the
// opening on real time while game time stands still, and the reward window
// pays out on its get button, or, for a rare chest, only after a rewarded
// advert of the advert simulator ran to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/db/UserChestDB.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/ePool.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/ChestTable.h"
#include "game/data/tables/ResourceTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/data/text/LocalManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/chest/UIChestOpenWindow.h"
#include "game/ui/chest/UIChestWindow.h"
#include "game/ui/chest/UIPlayChestNotificator.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/camera/CameraController.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/MapManager.h"
#include "game/world/map/RespawnWorks.h"
#include "game/world/rig/FishHook.h"
#include "game/world/rig/Player.h"
#include "services/ads/ADXRewarded.h"
#include "services/ads/GameAdsManager.h"
#include "services/ads/UIAdsScreen.h"
#include "services/analytics/AnalyticsKeys.h"
#include "tests/game/data/save/SaveFileFixtures.h"
#include "tests/support/PlayFixture.h"
#include "tests/game/flow/FlowRows.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"
#include "tests/support/GameTaps.h"
#include "tests/support/LookShots.h"
#include "engine/testing/TapRecord.h"

using FE = FishingStateMachine::eCase;

namespace {

// Tests append an icon template's name to this path and tap the result, so the names in the canvas
// hierarchy are part of what they check. A normal chest's icon ends in UIPlayChestNotificatorItem,
// a rare one's in UIPlayChestNotificatorRareItem.
constexpr const char* kIcons = "RootCanvas/UIPlayWindow/Display/Top/ChestNotificator";
constexpr const char* kChestWindow = "RootCanvas/UIChestWindow/Panel";

// The play fixture's rig, then the HUD and the fishing map as they stand once the boat has arrived.
struct ChestSea : gametest::PlayFixture {
    // Stays null, as does map, when the constructor returns early; notificator() passes that on as
    // null.
    UIPlayWindow* window = nullptr;
    FishingFieldMap* map = nullptr;

    // The base is told not to open a play window, because the constructor opens its own below with
    // create data that puts the focus on fishing.
    ChestSea() : PlayFixture(later({.rig = true, .playWindow = false})) {
        // The fixture's chest rows name these opening models.
        gametest::addRowsOnce<ResourceTable>(eTable::Resource, 21001, R"([
            {"id": 21001, "path": "UI/ChestModel", "fileName": "ChestWood"},
            {"id": 21101, "path": "UI/ChestModel", "fileName": "ChestRareWood"},
            {"id": 11002, "path": "Sound/SE", "fileName": "SePositive"}])");
        // A gtest ASSERT cannot be used in a constructor, so a failed entry just leaves window and
        // map null. The tests assert on map before they use it.
        if (!enterPlay()) return;
        // The HUD at sea, shown as once the boat has arrived.
        auto hud = std::make_shared<UIPlayWindowCreateData>();
        hud->mapFocus = eMapFocus::Fishing;
        window = WindowHelper::openPlayWindow(hud);
        if (window) window->setActiveMainPanel(true, false);
        map = ResourceManager::instance()->instantiate<FishingFieldMap>("Map/Fishing/FishingMapSunnyCove",
                                                                        MapManager::instance()->entity());
        if (map) {
            // The id is set before initialize() runs, and the manager is given the map after both,
            // so whoever asks the manager for it gets one that is set up.
            map->setMapId(1);
            map->initialize();
            MapManager::instance()->setFishingFieldMap(map);
        }
        // The icons' readiness for taps depends on the player's state; the tests that expect a
        // tappable icon rely on this idle state.
        if (player) player->setStateCase(FE::Idle);
        // Half a second of frames at 60 a second lets the HUD and map come to rest. Clearing the
        // taps afterwards drops the events of the set-up, so a test counts its own.
        h.runFrames(30);
        taps.clear();
    }
    // A derived destructor's body runs before the base's, so the map goes while the play fixture's
    // world still stands. It is destroyed at once because no further frame is run here to carry
    // out a deferred removal.
    ~ChestSea() {
        if (map) engine::destroyImmediate(map->entity());
    }

    UserChestDB* chests() const { return DBHelper::getDB<UserChestDB>(eDB::Chest); }
    UserItemDB* items() const { return DBHelper::getDB<UserItemDB>(eDB::Item); }
    UIPlayChestNotificator* notificator() const { return window ? window->chestNotificator() : nullptr; }
    // Looks at the whole parent chain: an object that is active itself but sits under an inactive
    // parent counts as not shown. A path that finds nothing also gives false, without failing the
    // test.
    bool shown(const std::string& path) const {
        engine::Entity* e = find(path);
        return e && e->activeInHierarchy();
    }

    // The chest drifts onto the hook: the next physics steps take it.
    void collect(ChestObject* chest) {
        // The chest is moved to the hook, not the hook to the chest, so the rig keeps its idle
        // state. Both player and chest must be non-null here.
        chest->transform()->setPosition(player->fishHook()->transform()->position());
        h.runFrames(3);
    }
    // Through the opening (on real time) up to the reward window.
    bool openedToReward(int maxFrames = 60 * 6) {
        // Stops at the first frame on which the reward window is open and returns false if
        // maxFrames pass first. The default of 60 * 6 is 360 frames, or six seconds, so callers
        // assert on the result.
        return h.runUntil([&] { return ui()->isOpenedByPath(eWindow::ChestWindow); }, maxFrames);
    }
    // The reward window's open fade has ended and its buttons take taps.
    void settle() { h.runFrames(30); }
};

}  // namespace

TEST(ChestWindows, AChestCollectedAtSeaAppearsInTheNotifierOpensOnATapAndPaysOut) {
    ChestSea s;
    ASSERT_NE(s.player, nullptr);
    ASSERT_NE(s.map, nullptr);
    ASSERT_NE(s.notificator(), nullptr);
    EXPECT_EQ(s.notificator()->itemCount(), 0);  // nothing stored: an empty row

    ChestObject* chest = s.map->getChest(1);
    ASSERT_NE(chest, nullptr);
    s.collect(chest);
    ASSERT_EQ(s.chests()->getEnumerator().size(), 1u);
    // The key of the stored entry, not the chest's number on the map. The notifier's getItem() and
    // the database's isOpened() and getChest() are all asked with it.
    const int uid = s.chests()->getEnumerator().front().first;
    // Copied by value on purpose: paying out removes the entry from the database, and the item id
    // and reward count are still needed for the checks after that.
    const UserChestDB::Chest stored = *s.chests()->getEnumerator().front().second;
    // The collected chest is switched off rather than destroyed, so its pointer can still be read
    // here, and a respawn is pending for it.
    EXPECT_FALSE(chest->entity()->activeSelf());
    EXPECT_TRUE(RespawnWorks::isPending(eScheduler::RespawnChest, 1, 1));

    // Its icon is there at once, hidden while a chest picture flies into it.
    ASSERT_EQ(s.notificator()->itemCount(), 1);
    UIPlayChestNotificatorItem* icon = s.notificator()->getItem(uid);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->interactable());  // taken while idle
    EXPECT_TRUE(icon->isGainRunning());
    EXPECT_EQ(icon->m_canvsGroup->alpha(), 0.f);
    // The flying picture is borrowed from the pool: the count of popped objects goes to 1 when the
    // flight starts and must be back at 0 when it ends, or pictures would pile up with each chest
    // collected.
    EXPECT_TRUE(s.h.runUntil(
        [] { return GamePoolManager::instance()->getPoolPopCount(ePool::UIChestGainItem) == 1; }, 30));
    ASSERT_TRUE(s.h.runUntil([&] { return !icon->isGainRunning(); }, 180));
    EXPECT_EQ(GamePoolManager::instance()->getPoolPopCount(ePool::UIChestGainItem), 0);
    EXPECT_EQ(icon->m_canvsGroup->alpha(), 1.f);
    EXPECT_TRUE(icon->m_objParticle->activeSelf());

    // A tap opens the chest: the opening plays on real time with game time stopped.
    ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorItem"));
    ASSERT_TRUE(s.ui()->isOpenedByPath(eWindow::ChestOpenWindow));
    s.h.runFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    auto* opening = s.ui()->getWindowByPath<UIChestOpenWindow>(eWindow::ChestOpenWindow);
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(opening->model(), nullptr);
    // The stored chest is not yet marked as opened while the animation plays. The mark is there
    // once the reward window is up, and the icon has changed from its closed to its open picture
    // by then.
    EXPECT_FALSE(s.chests()->isOpened(uid));
    ASSERT_TRUE(s.openedToReward());
    EXPECT_FALSE(s.ui()->isOpenedByPath(eWindow::ChestOpenWindow));
    EXPECT_TRUE(s.chests()->isOpened(uid));
    EXPECT_TRUE(icon->m_openIcon->entity()->activeSelf());  // the icon shows the reward now
    EXPECT_FALSE(icon->m_closeIcon->entity()->activeSelf());

    auto* reward = s.ui()->getWindowByPath<UIChestWindow>(eWindow::ChestWindow);
    ASSERT_NE(reward, nullptr);
    s.settle();
    // Exactly one of the two buttons is shown. A normal chest offers the plain get button; the
    // rare chest's test expects the reverse.
    EXPECT_TRUE(s.shown(std::string(kChestWindow) + "/GetButton"));
    EXPECT_FALSE(s.shown(std::string(kChestWindow) + "/AdsGetButton"));
    EXPECT_EQ(reward->m_textPieces->text(), "x" + std::to_string(stored.rewardCount));
    EXPECT_EQ(reward->m_textName->text(), StringHelper::get(GameTableManager::instance()
                                                                ->getRow<ChestRow>(eTable::Chest, 1)
                                                                ->nameId));

    // Read just before the tap, since the player may already own some of the item; the check is on
    // the difference, not on a total.
    const int before = s.items()->getCount(stored.itemId);
    ASSERT_TRUE(s.h.tap(std::string(kChestWindow) + "/GetButton"));
    // Items, stored chest, icon and toast are checked straight after the tap. The window's closing
    // gets 60 frames before it is checked, so the payment must not depend on the window having
    // gone.
    EXPECT_EQ(s.items()->getCount(stored.itemId), before + stored.rewardCount);
    EXPECT_EQ(s.chests()->getChest(uid), nullptr);
    EXPECT_EQ(s.notificator()->itemCount(), 0);
    EXPECT_TRUE(s.ui()->isOpenedByPath(eWindow::AcquireToastWindow));
    s.h.runFrames(60);
    EXPECT_FALSE(s.ui()->isOpenedByPath(eWindow::ChestWindow));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);  // the reward window gave game time back
    EXPECT_EQ(s.window->canvasGroup()->alpha(), 1.f);
    EXPECT_FALSE(s.window->screenBlock()->activeSelf());
}

TEST(ChestWindows, ClosingTheRewardWindowKeepsTheChestAndItsIconOpensTheRewardDirectly) {
    ChestSea s;
    ASSERT_NE(s.map, nullptr);
    s.collect(s.map->getChest(1));
    ASSERT_EQ(s.chests()->getEnumerator().size(), 1u);
    // Ninety frames, a second and a half, stand in for watching the icon's flight as the first
    // test does.
    s.h.runFrames(90);
    ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorItem"));
    ASSERT_TRUE(s.openedToReward());
    s.settle();
    ASSERT_TRUE(s.h.tap(std::string(kChestWindow) + "/CloseButton"));
    s.h.runFrames(40);
    EXPECT_FALSE(s.ui()->isOpenedByPath(eWindow::ChestWindow));
    // Closing is not a refusal of the reward: the entry and its icon both stay, and the entry
    // keeps the opened mark it got from the first opening.
    EXPECT_EQ(s.chests()->getEnumerator().size(), 1u);
    EXPECT_EQ(s.notificator()->itemCount(), 1);

    // The chest is already marked as opened, so the tap skips the animation. Both windows are
    // checked without waiting, as there is no opening to sit through.
    ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorItem"));
    EXPECT_FALSE(s.ui()->isOpenedByPath(eWindow::ChestOpenWindow));
    EXPECT_TRUE(s.ui()->isOpenedByPath(eWindow::ChestWindow));
}

TEST(ChestWindows, ARareChestPaysOnlyAfterARewardedAdvertRanToItsEnd) {
    ChestSea s;
    ASSERT_NE(s.map, nullptr);
    // The override is static state shared by the whole process, which is why the test's last line
    // takes it away again.
    engine::platform::Reachability::setOverride(engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::platform::AdScript script;
    // Times in seconds. Two seconds of showing leave room to close the first advert early, and the
    // later wait of 60 * 4 frames is four seconds, twice what the full advert needs.
    script.loadSeconds = 0.1;
    script.showSeconds = 2.0;
    engine::platform::AdNetwork::current().setScript(script);
    engine::platform::AdNetwork::current().setPresenter(std::make_shared<AdsScreenPresenter>());
    engine::platform::Files::writeAtomic(
        engine::platform::DataFolder::path() / engine::platform::AdNetwork::kConsentFile, "{\"state\":2}", false);
    GameAdsManager* ads = GameAdsManager::instance();
    // Reachability, script, presenter and consent file are all in place before this call, so the
    // manager starts up with them. Loading then goes on over frames, hence the wait for both
    // initialized() and a loaded advert.
    ads->initialize();
    ASSERT_TRUE(s.h.runUntil([&] { return ads->initialized() && ads->unitAdxReward()->isLoaded(); }, 120));

    ChestObject* chest = s.map->getChest(1);
    // The type has to be changed before the chest is collected, because the stored entry is made
    // from it at that moment. The same map chest 1 that gives table row 1 in the other tests is
    // stored with row 1001 here.
    chest->m_chestType = eChestType::RareChestLevel1;
    s.collect(chest);
    ASSERT_EQ(s.chests()->getEnumerator().size(), 1u);
    const int uid = s.chests()->getEnumerator().front().first;
    const UserChestDB::Chest stored = *s.chests()->getEnumerator().front().second;
    EXPECT_EQ(stored.tableId, 1001);
    s.h.runFrames(90);
    // A rare chest's icon is the rare template of its row.
    ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorRareItem"));
    ASSERT_TRUE(s.openedToReward());
    s.settle();
    EXPECT_FALSE(s.shown(std::string(kChestWindow) + "/GetButton"));
    ASSERT_TRUE(s.shown(std::string(kChestWindow) + "/AdsGetButton"));
    const int before = s.items()->getCount(stored.itemId);

    // An advert closed before its end pays nothing; the button comes back.
    ASSERT_TRUE(s.h.tap(std::string(kChestWindow) + "/AdsGetButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.shown("UIAdsScreen"); }, 30));
    // Closed as soon as it is on screen, well before the two scripted seconds are over.
    ASSERT_TRUE(s.h.tap("UIAdsScreen/Corner/CloseButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.shown(std::string(kChestWindow) + "/AdsGetButton"); }, 60));
    EXPECT_EQ(s.items()->getCount(stored.itemId), before);
    EXPECT_NE(s.chests()->getChest(uid), nullptr);
    EXPECT_TRUE(s.ui()->isOpenedByPath(eWindow::ChestWindow));

    // One watched to its end pays the stored reward and removes the chest.
    // The player reads the toast that says the advert was cut short.
    auto* reward = s.ui()->getWindowByPath<UIChestWindow>(eWindow::ChestWindow);
    // Both the toast and the reward window's screen block have to be gone first, since either
    // could keep the next tap from the button.
    ASSERT_TRUE(s.h.runUntil(
        [&] { return !s.ui()->isOpenedByPath(eWindow::ToastWindow) && !reward->screenBlock()->activeSelf(); }, 240));
    ASSERT_TRUE(s.h.runUntil([&] { return ads->unitAdxReward()->isLoaded(); }, 120));
    // Forgets the events of the advert that was cut short, so that the single ads event counted at
    // the end belongs to the one watched in full.
    s.taps.clear();
    // Starts recording just before the tap, so the size of 1 checked below means that one tap asks
    // for one advert.
    engine::testing::TapRecord<eAdsSystem> asked{GameAdsManager::requested()};
    ASSERT_TRUE(s.h.tap(std::string(kChestWindow) + "/AdsGetButton"));
    EXPECT_EQ(asked.size(), 1u);
    ASSERT_TRUE(s.h.runUntil([&] { return s.shown("UIAdsScreen/Corner/RewardDone"); }, 60 * 4));
    // Reaching the advert's end does not pay by itself. The count is unchanged while the finished
    // advert is still on screen, and the reward arrives after its close button is tapped.
    EXPECT_EQ(s.items()->getCount(stored.itemId), before);
    ASSERT_TRUE(s.h.tap("UIAdsScreen/Corner/CloseButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.chests()->getChest(uid) == nullptr; }, 30));
    // The payment is capped at the item's maximum: with 95 owned, a reward of 10 and a maximum of
    // 100, the expected count is 100 and not 105.
    EXPECT_EQ(s.items()->getCount(stored.itemId), std::min(before + stored.rewardCount,
                                                           s.items()->getMaxCount(stored.itemId)));
    EXPECT_EQ(s.notificator()->itemCount(), 0);
    const bool logged = s.taps.events.countIf([](const FirebaseAnalytics::Event& e) {
        return e.name == eAnalyticsEvent::EventAds;
    }) == 1;
    EXPECT_TRUE(logged);
    engine::platform::Reachability::setOverride(std::nullopt);
}

TEST(ChestWindows, TheOpeningNeverLocksThePlayerIn) {
    // Each case breaks the opening in a different way and names a piece of the log message that
    // must appear. In both, the reward window must still open and the chest must count as opened.
    struct Case {
        const char* name;
        int uiResId;  // 0: no model to play
        bool stallAnimation;
        const char* logged;
    };
    const Case cases[] = {
        {"no model", 0, false, "no chest model"},
        {"an animation that never ends", 21001, true, "did not end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so the second starts again with no stored chest and a new
        // opening.
        ChestSea s;
        ASSERT_NE(s.map, nullptr);
        gametest::RowPatch<ChestRow> row(eTable::Chest, 1);
        // Patched before the chest is collected and tapped, so the opening finds the changed model
        // id. 21001 is the resource row the fixture's constructor adds.
        row->uiResId = c.uiResId;
        s.collect(s.map->getChest(1));
        s.h.runFrames(90);
        // Captures from just before the tap, so messages from the set-up or the collecting cannot
        // satisfy the check.
        engine::testing::LogCapture log;
        ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorItem"));
        auto* opening = s.ui()->getWindowByPath<UIChestOpenWindow>(eWindow::ChestOpenWindow);
        ASSERT_NE(opening, nullptr);
        if (c.stallAnimation) {
            ASSERT_NE(opening->model(), nullptr);
            // At speed 0 the animation never gets to its end, which leaves the time-out as the way
            // out. It can be set only now, as the model exists once the window is open.
            opening->model()->m_animator->setRootSpeed(0);
        }
        // The time-out runs on real time: game time stays stopped meanwhile.
        ASSERT_TRUE(s.openedToReward(60 * 6));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(s.chests()->isOpened(s.chests()->getEnumerator().front().first));
    }
}

TEST(ChestWindows, TheOpeningsCloseShowsTheWindowBeneathAgainWithItsIconsAsTheStateAllows) {
    ChestSea s;
    ASSERT_NE(s.map, nullptr);
    s.collect(s.map->getChest(1));
    s.h.runFrames(90);
    // The aquarium's way: its own close callback opens nothing after the opening.
    auto data = std::make_shared<UIChestOpenWindowCreateData>();
    data->chestId = 1;
    // Holds the icons back first, without a fade. Otherwise the checks at the end would pass even
    // if closing the opening did nothing to them.
    s.notificator()->interactable(false, false, 0);
    ASSERT_NE(WindowHelper::openChestOpenWindow(data), nullptr);
    s.h.runFrames(30);
    EXPECT_LT(s.window->canvasGroup()->alpha(), 0.01f);  // covered
    // Waits for the opening to close rather than for the reward window, since the data given above
    // carries no callback that would open one.
    ASSERT_TRUE(s.h.runUntil([&] { return !s.ui()->isOpenedByPath(eWindow::ChestOpenWindow); }, 60 * 4));
    s.h.runFrames(2);
    EXPECT_EQ(s.window->canvasGroup()->alpha(), 1.f);
    EXPECT_FALSE(s.window->screenBlock()->activeSelf());
    UIPlayChestNotificatorItem* icon = s.notificator()->getItem(s.chests()->getEnumerator().front().first);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->interactable());  // idle: the icons take taps again
    EXPECT_FLOAT_EQ(s.notificator()->m_canvasGroup->alpha(), 1.f);
}

TEST(ChestWindows, TheNotifierDimsAndRefusesTapsWhileTheHudHoldsItBack) {
    ChestSea s;
    ASSERT_NE(s.map, nullptr);
    s.collect(s.map->getChest(1));
    s.h.runFrames(90);
    struct Case {
        bool active, useFade;
        float alpha;
    };
    // The order matters: active alternates, so each case has to move the alpha away from where the
    // one before left it, 0.3 to 1 and back, with and without a fade.
    const Case cases[] = {{false, false, 0.3f}, {true, false, 1.f}, {false, true, 0.3f}, {true, true, 1.f}};
    for (const Case& c : cases) {
        s.notificator()->interactable(c.active, c.useFade, 0.2f);
        // The fade of 0.2 s takes 12 frames at 60 a second, so after 20 it is over and the final
        // alpha can be read.
        s.h.runFrames(20);
        EXPECT_NEAR(s.notificator()->m_canvasGroup->alpha(), c.alpha, 0.01f);
        EXPECT_EQ(s.notificator()->getItem(s.chests()->getEnumerator().front().first)->interactable(), c.active);
    }
    s.notificator()->interactable(false, false, 0);
    // The tap itself is expected to land on the icon and return true; what must not happen is that
    // the opening window appears.
    ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorItem"));
    EXPECT_FALSE(s.ui()->isOpenedByPath(eWindow::ChestOpenWindow));
    // Switching the notifier off takes its alpha to 0, unlike holding it back, which leaves it
    // dimmed at 0.3.
    s.notificator()->setActive(false);
    EXPECT_EQ(s.notificator()->m_canvasGroup->alpha(), 0.f);
}

// The chest windows at the design size, with WM_UI_SHOTS set written there to look at.
TEST(ChestWindows, LookOfTheNotifierTheOpeningAndTheRewardWindow) {
    // Installed before the fixture builds the HUD, so its texts are measured with the real font
    // from the start.
    engine::sdl::SdlFontMetrics::install();
    ChestSea s;
    ASSERT_NE(s.map, nullptr);
    // The shipped art and names in place of the fixture's.
    gametest::RowPatch<ChestRow> normal(eTable::Chest, 1), rareRow(eTable::Chest, 1001);
    normal->closeSpriteName = "chest_normal1_close";
    normal->openSpriteName = "chest_normal1_open";
    normal->nameId = 567001;
    rareRow->closeSpriteName = "chest_rare1_close";
    rareRow->openSpriteName = "chest_rare1_open";
    rareRow->nameId = 568001;
    gametest::RowPatch<TotalItemRow> gold(eTable::TotalItem, 1), wood(eTable::TotalItem, 1001);
    gold->iconName = "icon_item_gold";
    wood->iconName = "icon_item_wood";
    engine::testing::LogCapture log;
    // A failed ASSERT inside a lambda leaves the lambda and not the test, so after a target that
    // could not be made the remaining steps still run.
    auto shoot = [&](const std::string& name) {
        engine::sdl::OffscreenTarget target;
        ASSERT_TRUE(target.ok());
        target.render();
        gametest::writeShot(target, name);
    };
    s.collect(s.map->getChest(1));
    // A second chest from another place on the map, made rare before it is collected, so the
    // pictures show both icon templates side by side.
    ChestObject* rare = s.map->getChest(3);
    rare->m_chestType = eChestType::RareChestLevel1;
    s.collect(rare);
    // Few enough frames to catch the pictures in flight; the 120 that follow let both arrive
    // before the notifier is shot.
    s.h.runFrames(8);
    shoot("chest_flight");
    s.h.runFrames(120);
    shoot("chest_notifier");
    ASSERT_TRUE(s.h.tap(std::string(kIcons) + "/UIPlayChestNotificatorItem"));
    s.h.runFrames(70);
    shoot("chest_opening");
    ASSERT_TRUE(s.openedToReward());
    s.settle();
    shoot("chest_reward");
    // Holds for the whole run, since the capture began before the first chest was collected: no
    // message about a placeholder may have been logged for the art used.
    EXPECT_FALSE(log.contains("placeholder"));
}
