// The back key on the play HUD and the more-game window it opens at sea:
// nothing on the island, the window with its quit button at sea (game time
// stopped first unless the player is idle, running again when it closes),
// and the quit that asks, saves the aquarium, map and status databases and ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/platform/DataFolder.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/pause/UIMoreGameWindow.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/world/rig/FishHook.h"
#include "tests/game/ui/play/HudPaths.h"

using namespace hudtest;

namespace {

constexpr const char* kMoreGame = "RootCanvas/UIMoreGameWindow/Panel/";

UIMoreGameWindow* moreGame() {
    return GameUIManager::instance()->getWindowByPath<UIMoreGameWindow>(UIMoreGameWindow::kPath);
}

std::set<std::string> saveFiles() {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(engine::platform::DataFolder::path()))
        if (e.path().extension() == ".sav") out.insert(e.path().filename().string());
    return out;
}

}  // namespace

TEST(MoreGameWindow, TheBackKeyOpensItAtSeaOnlyAndStopsTimeUnlessIdle) {
    struct Case {
        const char* name;
        bool atSea;
        bool reeling;
        bool opens;
        float timeScaleWhileOpen;
    };
    for (const Case c : {Case{"island", false, false, false, 1.f}, Case{"sea, idle", true, false, true, 1.f},
                         Case{"sea, reeling", true, true, true, 0.f}}) {
        SCOPED_TRACE(c.name);
        gametest::PlayFixture s{kSea};
        ASSERT_NE(s.player, nullptr);
        if (c.atSea) {
            ASSERT_TRUE(s.toSea());
        } else {
            s.toLand();
        }
        if (c.reeling) {
            DBHelper::getDB<UserStatusDB>(eDB::Status)->setCheatLength(2);
            s.h.press(hud("Bottom/FishingButton"));
            s.seconds(0.3f);
            s.h.release(hud("Bottom/FishingButton"));
            ASSERT_TRUE(s.until(FE::Reeling, 600));
        }
        s.h.backKey();
        s.seconds(0.5f);
        UIMoreGameWindow* window = moreGame();
        ASSERT_EQ(window != nullptr, c.opens);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScaleWhileOpen);
        if (!window) continue;
        EXPECT_TRUE(window->m_objQuitButton->activeSelf());
        EXPECT_EQ(s.state(), c.reeling ? FE::Reeling : FE::Idle);
        // A second back goes to the window itself: it closes, and time runs.
        s.h.backKey();
        s.seconds(0.5f);
        EXPECT_EQ(moreGame(), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST(MoreGameWindow, OpenedWithoutTheQuitFlagItHasNoQuitButton) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    UIMoreGameWindow* window = WindowHelper::openMoreGameWindow(nullptr);
    ASSERT_NE(window, nullptr);
    s.seconds(0.5f);
    EXPECT_FALSE(window->m_objQuitButton->activeSelf());
    ASSERT_TRUE(s.h.tap(std::string(kMoreGame) + "CloseButton"));
    s.seconds(0.5f);
    EXPECT_EQ(moreGame(), nullptr);
}

TEST(MoreGameWindow, QuitAsksThenSavesTheAquariumMapAndStatusDatabasesAndEndsTheGame) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    ASSERT_TRUE(s.toSea());
    s.h.backKey();
    s.seconds(0.5f);
    ASSERT_NE(moreGame(), nullptr);
    for (const std::string& f : saveFiles()) std::filesystem::remove(engine::platform::DataFolder::path() / f);

    ASSERT_TRUE(s.h.tap(std::string(kMoreGame) + "QuitButton"));
    s.seconds(0.5f);
    auto* ask = GameUIManager::instance()->getWindowByPath<UIMessageWindow>(eWindow::MessageWindow);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_desc->text(), LocalManager::instance()->getText(2156));
    // "No" keeps the game.
    ASSERT_TRUE(s.h.tap("RootCanvas/UIMessageWindow/Panel/NoButton"));
    s.seconds(0.5f);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_TRUE(saveFiles().empty());

    ASSERT_TRUE(s.h.tap(std::string(kMoreGame) + "QuitButton"));
    s.seconds(0.5f);
    ASSERT_TRUE(s.h.tap("RootCanvas/UIMessageWindow/Panel/YesButton"));
    s.seconds(0.5f);  // the answer comes once the question has closed
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 0);
    EXPECT_EQ(saveFiles(), (std::set<std::string>{"FishFarmDB.sav", "MapDB.sav", "StatusDB.sav"}));
}
