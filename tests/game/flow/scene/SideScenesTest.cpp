// The side scenes through the scene manager over the shipped tables: the
// cartoon plays as a scene and hands over to "Play" with the cartoon marked
// seen; the map editor goes straight on to "Start"; the tracking scene's
// continue button starts the advert manager and then loads "Play" with the
// first-start flag it was given. And the tracking window's fades.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/keys/eScene.h"
#include "game/ui/intro/UIAppTrackingWindow.h"
#include "services/ads/GameAdsManager.h"
#include "tests/support/PlayFixture.h"

namespace {

using gametest::PlayFixture;

// Takes three side scenes and the tracking window through their course over the shipped tables,
// with a new PlayFixture for each run. The scene tests ask the manager for a load and run until
// the expected scene is current. They then read the previous scene's name, and where the game goes
// on to "Play" also the load data, to see where it came from and what it was handed. The window
// test measures opacity over time instead.
bool inScene(const char* name) { return GameSceneManager::instance()->isCurrentScene(name); }
// The name is tested first, so the PlayScene is looked up only once "Play" is current.
bool playStarted() { return inScene(eScene::Play) && GameSceneManager::instance()->getCurrentScene<PlayScene>(); }

}  // namespace

// The seen flag is read twice, false while the page is showing and true once "Play" has started,
// so it must be set in between.
TEST(SideScenes, TheCartoonScenePlaysItsCartoonThenLoadsPlayWithTheCartoonSeen) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    GameSceneManager::instance()->loadScene(eScene::Cartoon, std::make_shared<GameLoadSceneData>());
    ASSERT_TRUE(f.h.runUntil([] { return inScene(eScene::Cartoon); }, 60));
    f.h.runFrames(2);
    auto* page = engine::World::instance().findByPath("CutSceneCartoon/Stage/Page");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->activeInHierarchy()) << "the cartoon is playing";
    EXPECT_FALSE(f.db<UserInfoDB>(eDB::Info)->isShowCartoon());
    // Nothing is tapped here: the cartoon has to reach its end and move on by itself.
    ASSERT_TRUE(f.h.runUntil(playStarted, 600));
    EXPECT_TRUE(f.db<UserInfoDB>(eDB::Info)->isShowCartoon());
    EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), eScene::Cartoon);
    // The cartoon was given plain load data, so data of the play scene's own type must come from
    // the hand-over.
    EXPECT_NE(std::dynamic_pointer_cast<PlayLoadSceneData>(GameSceneManager::instance()->loadData()), nullptr);
}

TEST(SideScenes, TheMapEditorSceneStartsTheGameFromItsFirstScene) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    flowtest::ScopedFlowScene start("Start", flowtest::RootKind::Start);
    GameSceneManager::instance()->loadScene(eScene::MapEditor, std::make_shared<GameLoadSceneData>());
    // The editor scene is not waited for, as it moves on at once. The previous scene's name shows
    // that the game passed through it.
    ASSERT_TRUE(f.h.runUntil([] { return inScene(eScene::Start); }, 30));
    EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), eScene::MapEditor);
}

TEST(SideScenes, TheTrackingSceneContinuesOnceTheAdvertsAreReadyWithTheFirstStartFlag) {
    // Both values are tried, so a flag that was fixed or dropped on the way to "Play" would fail
    // one of the passes.
    for (bool firstInstall : {true, false}) {
        SCOPED_TRACE(firstInstall);
        PlayFixture f{gametest::kShipped};
        ASSERT_TRUE(f.tablesLoaded());
        auto data = std::make_shared<AppTrackerLoadSceneData>();
        data->isFirstInstall = firstInstall;
        GameSceneManager::instance()->loadScene(eScene::AppTracker, data);
        ASSERT_TRUE(f.h.runUntil([] { return inScene(eScene::AppTracker); }, 60));
        f.h.runFrames(30);
        EXPECT_TRUE(inScene(eScene::AppTracker)) << "it waits for the player";
        int initialized = 0;
        // Attached before the tap, so the start made by the button is counted. It is declared
        // after the counter it refers to and so is destroyed before it.
        auto listener = GameAdsManager::initializeTap().listen([&](int) { ++initialized; });
        ASSERT_TRUE(f.h.tap("RootCanvas/AppTracker/ContinueButton"));
        auto* button = engine::World::instance().findByPath("RootCanvas/AppTracker/ContinueButton");
        ASSERT_NE(button, nullptr);
        // Read before more frames run, while the tracking scene and its button are still there.
        EXPECT_FALSE(button->getComponent<engine::ui::Button>()->interactable()) << "one continue only";
        EXPECT_EQ(initialized, 1);
        ASSERT_TRUE(f.h.runUntil(playStarted, 600));
        auto play = std::dynamic_pointer_cast<PlayLoadSceneData>(GameSceneManager::instance()->loadData());
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->isFirstInstall, firstInstall);
        EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), eScene::AppTracker);
    }
}

// Follows the opacity at set times. About 0.25 seconds after opening it is between 0.3 and 0.7,
// and at 0.65 it is full. After the back key it is still full at 0.4 seconds and below 0.6 at 0.8,
// and by 1.4 the window is closed.
TEST(SideScenes, TheTrackingWindowFadesInHidesItsContinuePanelAndFadesOutBeforeClosing) {
    PlayFixture f{gametest::kShipped};
    ASSERT_TRUE(f.tablesLoaded());
    auto* w = f.ui()->openWindow<UIAppTrackingWindow>(UIAppTrackingWindow::kPath,
                                                      std::make_shared<UIGameWindowCreateData>());
    ASSERT_NE(w, nullptr);
    auto alpha = [&] { return w->entity()->getComponent<engine::ui::CanvasGroup>()->alpha(); };
    f.seconds(0.25f);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), 0.7f);
    f.seconds(0.4f);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    ASSERT_TRUE(f.h.tap("RootCanvas/UIAppTrackingWindow/Panel/ContinuePanel/ContinueButton"));
    // Continue only hides the panel. The window stays open until the back key is pressed.
    EXPECT_FALSE(w->m_objContinuePanel->activeSelf());
    // Checked after a wait and before the opacity is read through the plain pointer, so a window
    // that closes too early fails the test there.
    engine::Ref<UIAppTrackingWindow> ref(w);
    f.h.backKey();
    f.seconds(0.4f);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "it waits before the fade";
    f.seconds(0.4f);
    ASSERT_TRUE(ref);
    EXPECT_LT(alpha(), 0.6f);
    f.seconds(0.6f);
    // Asked by path, since the window itself should be gone by now.
    EXPECT_FALSE(f.ui()->isOpenedByPath(UIAppTrackingWindow::kPath));
}
