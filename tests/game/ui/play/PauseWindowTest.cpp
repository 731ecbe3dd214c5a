// The pause window at sea, through the real pause and resume of the
// application and taps on its buttons: it opens only mid-cast, stops game
// time, counts down on real time, and once it has gone the HUD takes
// touches again and the fishing button carries the cast on.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/pause/UIPauseWindow.h"
#include "game/world/rig/FishHook.h"
#include "tests/game/ui/play/HudPaths.h"

using namespace hudtest;

namespace {

constexpr const char* kPause = "RootCanvas/UIPauseWindow";

UIPauseWindow* pauseWindow() {
    return GameUIManager::instance()->getWindowByPath<UIPauseWindow>(UIPauseWindow::kPath);
}

void backgroundAndBack(gametest::PlayFixture& s) {
    s.h.pause();
    s.h.runFrame();
    s.h.resume();
    s.h.runFrame();
}

// Idle at sea, a short line and a hook that stays at the surface.
void startCast(gametest::PlayFixture& s) {
    DBHelper::getDB<UserStatusDB>(eDB::Status)->setCheatLength(2);
    s.h.press(hud("Bottom/FishingButton"));
    s.seconds(0.4f);
    s.h.release(hud("Bottom/FishingButton"));
    s.player->fishHook()->setSinkSpeed(0);
    s.h.runFrames(2);
}

}  // namespace

TEST(PauseWindow, NotOpenedIdleAtSeaOnTheIslandOrWhileSteering) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    s.toLand();
    backgroundAndBack(s);
    EXPECT_EQ(pauseWindow(), nullptr);
    ASSERT_TRUE(s.toSea());
    backgroundAndBack(s);
    EXPECT_EQ(pauseWindow(), nullptr);
    s.h.pointerDown({960, 560});
    s.seconds(0.3f);
    ASSERT_EQ(s.state(), FE::Move);
    backgroundAndBack(s);
    EXPECT_EQ(pauseWindow(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    s.h.pointerUp({960, 560});
}

TEST(PauseWindow, MidCastTheCountDownOrTheQuickResumeGivesTheHudAndTheFishingButtonBack) {
    struct Case {
        const char* name;
        FE phase;
        bool countDown;
    };
    for (const Case c : {Case{"casting, count-down", FE::Casting, true}, Case{"reeling, count-down", FE::Reeling, true},
                         Case{"reeling, at once", FE::Reeling, false}}) {
        SCOPED_TRACE(c.name);
        gametest::PlayFixture s{kSea};
        ASSERT_NE(s.player, nullptr);
        ASSERT_TRUE(s.toSea());
        startCast(s);
        ASSERT_EQ(s.state(), FE::Casting);
        if (c.phase == FE::Reeling) {
            ASSERT_TRUE(s.until(FE::Reeling, 600));
        }

        backgroundAndBack(s);
        UIPauseWindow* pause = pauseWindow();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        s.seconds(0.5f);
        UIPlayWindow* hud = s.hudWindow();
        EXPECT_TRUE(hud->screenBlock()->activeSelf());  // covered: the HUD takes no touch
        EXPECT_FALSE(s.takesTouch(hudtest::hud("Bottom/FishingButton")));
        EXPECT_EQ(s.state(), c.phase);  // time stands still

        if (c.countDown) {
            ASSERT_TRUE(s.h.tap(std::string(kPause) + "/Panel/CountDownButton"));
            std::string shown;
            for (int second = 0; second < 3; ++second) {
                s.seconds(0.5f);
                shown += pause->m_text->text();
                EXPECT_EQ(engine::Time::timeScale(), 0.f);
                s.seconds(0.5f);
            }
            EXPECT_EQ(shown, "321");
        } else {
            ASSERT_TRUE(s.h.tap(std::string(kPause) + "/Panel/ResumeButton"));
        }
        s.h.runFrames(2);
        EXPECT_EQ(pauseWindow(), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        s.seconds(0.5f);
        EXPECT_FALSE(hud->screenBlock()->activeSelf());
        EXPECT_EQ(hud->canvasGroup()->alpha(), 1.f);
        EXPECT_EQ(hud->m_windowCanvasGroup->alpha(), 1.f);
        // Still mid-cast: the chest icons stay dimmed and the menus away.
        EXPECT_FALSE(hud->m_uiPlayTop->chestInteractable());
        EXPECT_FALSE(s.shows(hudtest::hud("Bottom/OtherButtons")));
        EXPECT_TRUE(s.takesTouch(hudtest::hud("Bottom/FishingButton")));

        // The fishing button carries the cast on: holding it reels in...
        ASSERT_TRUE(s.until(FE::Reeling, 600));
        ASSERT_TRUE(s.h.press(hudtest::hud("Bottom/FishingButton")));
        EXPECT_TRUE(s.until(FE::Idle, 2400));
        s.h.release(hudtest::hud("Bottom/FishingButton"));
        s.seconds(0.5f);
        // ...and the next press charges the next cast.
        ASSERT_TRUE(s.h.press(hudtest::hud("Bottom/FishingButton")));
        s.h.runFrames(2);
        EXPECT_EQ(s.state(), FE::ControlPower);
        s.h.release(hudtest::hud("Bottom/FishingButton"));
    }
}

TEST(PauseWindow, ASecondCountDownWhileOneRunsChangesNothingAndResetShowsThePauseText) {
    gametest::PlayFixture s{kSea};
    ASSERT_NE(s.player, nullptr);
    ASSERT_TRUE(s.toSea());
    startCast(s);
    backgroundAndBack(s);
    UIPauseWindow* pause = pauseWindow();
    ASSERT_NE(pause, nullptr);
    s.seconds(0.5f);
    EXPECT_EQ(pause->m_text->text(), LocalManager::instance()->getText(2071));
    ASSERT_TRUE(s.h.tap(std::string(kPause) + "/Panel/CountDownButton"));
    s.seconds(1.5f);
    EXPECT_EQ(pause->count(), 2);
    ASSERT_TRUE(s.h.tap(std::string(kPause) + "/Panel/CountDownButton"));
    s.h.runFrames(2);
    EXPECT_EQ(pause->count(), 2);
    EXPECT_EQ(pause->m_text->text(), "2");
    pause->reset();
    EXPECT_FALSE(pause->isRunCountDown());
    EXPECT_EQ(pause->count(), pause->m_defaultCount);
    EXPECT_EQ(pause->m_text->text(), LocalManager::instance()->getText(2071));
    s.seconds(3.f);  // the stopped count-down never resumes play
    EXPECT_NE(pauseWindow(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}
