// The window stack through the real canvas: openers, refusals, the previous
// window's fades and blocks, the backdrop, the back key, blur with game time,
// the area change that frees every window, and a kept window closed while
// it opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/TimeStop.h"
#include "engine/ui/Text.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIGameWindowEvent.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/ui/window/UIRefreshWindows.h"
#include "tests/support/PlayFixture.h"

using gametest::PlayFixture;

namespace {

std::shared_ptr<UIGameWindowCreateData> plain() { return std::make_shared<UIGameWindowCreateData>(); }

}  // namespace

TEST(GameWindowStack, OpenCoversThePlayWindowRefusesASecondOpenAndTheBackKeyRestores) {
    PlayFixture f{{.menuButton = true}};
    ASSERT_NE(f.playWindow, nullptr);
    f.onMenu = [] { WindowHelper::openShopWindow(plain()); };
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));

    auto* shop = f.window<UIShopWindow>(eWindow::ShopWindow);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->prevWindow(), f.playWindow);
    EXPECT_EQ(f.ui()->navigation(), (std::list<std::string>{"UIShopWindow", "UIPlayWindow"}));
    // Opening: the shop fades in behind its own screen block; time stops, the view blurs.
    EXPECT_TRUE(f.screenBlocked(shop));
    EXPECT_LT(f.alpha(shop), 1.f);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(f.camera->isActiveBlur());
    f.seconds(0.4f);
    EXPECT_FLOAT_EQ(f.alpha(shop), 1.f);
    EXPECT_FALSE(f.screenBlocked(shop));
    EXPECT_FLOAT_EQ(f.alpha(f.playWindow), 0.f);  // covered: faded out and blocked
    EXPECT_TRUE(f.screenBlocked(f.playWindow));

    // A second request while it is open is dropped.
    EXPECT_EQ(WindowHelper::openShopWindow(plain()), nullptr);
    EXPECT_EQ(f.ui()->windowCount(), 2);
    EXPECT_EQ(f.ui()->navigation().size(), 2u);

    // The shop ignores its backdrop; the back key closes it.
    f.tapBackdrop();
    f.seconds(0.4f);
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::ShopWindow));
    f.h.backKey();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);  // at the start of the close, not its end
    EXPECT_FALSE(f.camera->isActiveBlur());
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::ShopWindow));  // still fading out
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ShopWindow));
    EXPECT_FALSE(shop->entity()->activeSelf());  // kept in memory, hidden
    EXPECT_FLOAT_EQ(f.alpha(f.playWindow), 1.f);
    EXPECT_FALSE(f.screenBlocked(f.playWindow));
    EXPECT_EQ(f.ui()->navigation(), std::list<std::string>{"UIPlayWindow"});

    // Kept in memory: the next opening reuses the same window.
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    EXPECT_EQ(f.window<UIShopWindow>(eWindow::ShopWindow), shop);
}

TEST(GameWindowStack, BackdropTapAndButtonsRunTheCallbacksOnceInOrder) {
    PlayFixture f{{.menuButton = true}};
    std::vector<std::string> calls;
    auto open = [&] {
        auto data = std::make_shared<UIMessageWindowCreateData>();
        data->messageType = UIMessageWindow::eType::YesNo;
        data->desc = "Sell all?";
        data->closeCallback = [&] { calls.push_back("close"); };
        data->yesCallback = [&] { calls.push_back("yes"); };
        data->noCallback = [&] { calls.push_back("no"); };
        return WindowHelper::openMessageWindow(data);
    };
    f.onMenu = [&] { open(); };

    // A backdrop tap closes it with the close callback alone.
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    auto* message = f.window<UIMessageWindow>(eWindow::MessageWindow);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->m_desc->text(), "Sell all?");
    EXPECT_EQ(engine::Time::timeScale(), 1.f);  // no blur asked
    f.seconds(0.4f);
    f.tapBackdrop();
    f.tapBackdrop();  // the second lands during the close fade and is dropped
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::MessageWindow));
    EXPECT_EQ(calls, std::vector<std::string>{"close"});

    // Yes: close first, then yes, once each; no: close, then no.
    for (const char* button : {"YesButton", "NoButton"}) {
        calls.clear();
        ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
        f.seconds(0.4f);
        ASSERT_TRUE(f.h.tap(std::string("RootCanvas/UIMessageWindow/Panel/") + button));
        ASSERT_TRUE(f.h.tap(std::string("RootCanvas/UIMessageWindow/Panel/") + button));
        f.seconds(0.4f);
        EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::MessageWindow));
        EXPECT_EQ(calls, (std::vector<std::string>{"close", button == std::string("YesButton") ? "yes" : "no"}));
    }

    // Two messages back to back: the second is refused while the first is open.
    calls.clear();
    f.onMenu = [&] {
        open();
        EXPECT_EQ(open(), nullptr);
    };
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    EXPECT_EQ(f.ui()->windowCount(), 2);
}

TEST(GameWindowStack, TheBackKeyWaitsForTransitionsAndHonoursTheLock) {
    PlayFixture f{{.menuButton = true}};
    bool locked = true;
    f.onMenu = [&] {
        auto data = std::make_shared<UIMessageWindowCreateData>();
        data->messageType = UIMessageWindow::eType::Ok;
        data->lockEscapeKey = locked;
        WindowHelper::openMessageWindow(data);
    };
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    f.seconds(0.4f);
    f.h.backKey();
    f.seconds(0.4f);
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::MessageWindow));  // locked
    ASSERT_TRUE(f.h.tap("RootCanvas/UIMessageWindow/Panel/OkButton"));
    f.seconds(0.4f);
    ASSERT_FALSE(f.ui()->isOpenedByPath(eWindow::MessageWindow));

    locked = false;
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    f.h.backKey();  // during the open fade
    f.seconds(0.4f);
    EXPECT_TRUE(f.ui()->isOpenedByPath(eWindow::MessageWindow));
    f.h.backKey();
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::MessageWindow));
    // With only the play window left, the back key reaches it (its back closes nothing here).
    EXPECT_EQ(f.ui()->navigation(), std::list<std::string>{"UIPlayWindow"});
}

TEST(GameWindowStack, BlurFollowsTheFirstBlurredWindowOnly) {
    PlayFixture f{{.menuButton = true}};
    f.onMenu = [] { WindowHelper::openCarryWindow(plain()); };
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    f.seconds(0.4f);
    ASSERT_TRUE(f.ui()->isOpenedByPath(eWindow::CarryWindow));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    // A second blurred window over it and a toast over that change nothing.
    WindowHelper::openShopWindow(plain());
    f.seconds(0.4f);
    auto* carry = f.window(eWindow::CarryWindow);
    EXPECT_FLOAT_EQ(f.alpha(carry), 0.f);
    WindowHelper::openToastWindow("Saved");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // The toast closes by itself on real time while game time is stopped.
    f.seconds(0.3f + 1.f + 0.3f + 0.1f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ToastWindow));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(f.camera->isActiveBlur());

    f.h.backKey();  // the shop
    f.seconds(0.4f);
    EXPECT_FALSE(f.ui()->isOpenedByPath(eWindow::ShopWindow));
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FLOAT_EQ(f.alpha(carry), 1.f);  // uncovered again
    f.h.backKey();  // the hold
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(f.camera->isActiveBlur());
}

TEST(GameWindowStack, AnAreaChangeFreesEveryWindowWithoutTheirCloseSteps) {
    PlayFixture f{{.menuButton = true}};
    int closes = 0;
    auto data = plain();
    data->closeCallback = [&] { ++closes; };
    WindowHelper::openCarryWindow(data);
    WindowHelper::openShopWindow(plain());
    f.seconds(0.1f);  // mid-fade
    auto* shop = f.window(eWindow::ShopWindow);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    // What the island and fishing states do on entry.
    f.ui()->Dispose();
    engine::TimeStop::restoreNormalSpeed();
    f.h.runFrames(2);
    EXPECT_EQ(f.ui()->windowCount(), 0);
    EXPECT_TRUE(f.ui()->navigation().empty());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);  // no blur message ran

    // The play window opens afresh and a window opened over it fades in as new.
    f.playWindow = WindowHelper::openPlayWindow(std::make_shared<UIPlayWindowCreateData>());
    ASSERT_NE(f.playWindow, nullptr);
    auto* again = WindowHelper::openShopWindow(plain());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->prevWindow(), f.playWindow);
    f.seconds(0.4f);
    EXPECT_FLOAT_EQ(f.alpha(again), 1.f);
    EXPECT_FALSE(f.screenBlocked(again));
}

// A kept window closed during its open fade opens properly the next time:
// its cut open transition does not count as running.
TEST(GameWindowStack, AKeptWindowClosedWhileOpeningOpensAgainWithItsFade) {
    PlayFixture f{{.menuButton = true}};
    int openDone = 0;
    f.onMenu = [] { WindowHelper::openShopWindow(plain()); };
    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    auto* shop = f.window(eWindow::ShopWindow);
    ASSERT_NE(shop, nullptr);
    shop->openEventDoneCallback = [&] { ++openDone; };
    f.seconds(0.1f);
    ASSERT_TRUE(shop->isRun("UIFadeInWindowEvent"));
    f.ui()->closeLastWindow();  // closed by the game while it still fades in
    f.seconds(0.4f);
    ASSERT_FALSE(f.ui()->isOpenedByPath(eWindow::ShopWindow));
    EXPECT_FALSE(shop->isRun());
    EXPECT_EQ(openDone, 0);
    EXPECT_FLOAT_EQ(f.alpha(f.playWindow), 1.f);

    ASSERT_TRUE(f.h.tap("RootCanvas/MenuButton"));
    ASSERT_EQ(f.window(eWindow::ShopWindow), shop);
    f.seconds(0.4f);
    EXPECT_FLOAT_EQ(f.alpha(shop), 1.f);
    EXPECT_FALSE(f.screenBlocked(shop));
    EXPECT_EQ(openDone, 1);
    EXPECT_FLOAT_EQ(f.alpha(f.playWindow), 0.f);
}
