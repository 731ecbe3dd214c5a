// Scene changes of the game: behind each loading look with game time
// stopped, what a scene's end clears (and what the start-up scene's end
// leaves alone), what its start reports, and the loading step without data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIWindow.h"
#include "game/data/keys/eUILoading.h"
#include "game/flow/bind/GameBasePool.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/TextCounterManager.h"
#include "game/ui/base/UIMarkerManager.h"
#include "tests/game/flow/scene/SceneFlowSupport.h"

using engine::Entity;
using engine::Ref;
using engine::testing::Harness;
using engine::testing::LogCapture;
using namespace flowtest;

namespace {

// Drives whole scene changes frame by frame and checks what they leave behind. FlowGame sets up
// the common ground: registered scenes, the loading manager, a pool, a window and two popped
// sparkles. The tests then either start a loading screen whose container holds a load step, or ask
// GameSceneManager for the scene directly. After running frames they read the outcome from the
// managers, from FlowGame's references to the old objects and from the start counts of
// TestGameScene. Those counts are static and outlive a game, so each FlowGame clears them before
// loading its first scene.
class Sparkle : public GameBasePool {};

constexpr const char* kSparkle = "Test/SceneFlow/Sparkle";
constexpr const char* kWindow = "UI/Window/TestFlowWindow/TestFlowWindow";
// Both the step handed to the harness and the factor that turns frame counts into seconds below,
// so the two must stay the same value.
constexpr float kDt = Harness::kFrame;

WM_TEMPLATE(kSparkle, [](engine::TemplateBuilder& b) { b.root("Sparkle").add<Sparkle>(); });
WM_TEMPLATE(kWindow, [](engine::TemplateBuilder& b) {
    engine::Node root = b.root("TestFlowWindow").fullScreen();
    root.add<TLib::UIWindow>();
    // FlowGame hangs a sparkle on this child, so that a pooled object sits inside the window when
    // the window is destroyed.
    root.child("Holder");
});

// Walks up the parents starting at the entity itself, so an entity counts as under itself; a null
// entity gives false.
bool isUnder(const Entity* e, const Entity* ancestor) {
    for (const Entity* p = e; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// A running game in scene "FlowA": the loading canvas, a pool of sparkles,
// an open window, and a sparkle under the window and one under a scene prop.
struct FlowGame {
    // Declared first and so destroyed last: the references go first, then the scene registrations
    // are put back, and only then does the harness end.
    Harness h;
    ScopedFlowScene a{"FlowA"};
    // Stops game time as soon as it starts, so a loading screen over it has to hide without help
    // from game time.
    ScopedFlowScene b{"FlowB", RootKind::Game, /*stopTimeOnStart=*/true};
    ScopedFlowScene start{"FlowStart", RootKind::Start};
    GamePoolManager* pools = nullptr;
    Ref<Entity> oldRoot, oldProp, window;
    Ref<Sparkle> inWindow, inScene;

    explicit FlowGame(const std::string& first = "FlowA") {
        // The map is shared by the whole process. Without this, a second FlowGame in the same test
        // would begin with the first one's starts, and the exact counts expected below would be
        // wrong.
        TestGameScene::initializeCounts().clear();
        h.loadScene(first);
        h.runFrame();  // the root starts
        engine::instantiate(GameUILoadingManager::kTemplatePath);
        pools = GamePoolManager::instance();
        // The pool is registered by template path but popped by the short name "Sparkle" further
        // down.
        pools->m_gamePools = {{kSparkle, 2, 4, false}};
        pools->initialize();

        // A failed open leaves the reference null instead of crashing here; ready() reports it to
        // the test.
        auto* w = GameUIManager::instance()->openWindow<TLib::UIWindow>(kWindow);
        window = w ? w->entity() : nullptr;
        oldRoot = engine::World::instance().findByPath("SceneRoot");
        oldProp = engine::World::instance().findByPath("Props/Holder");
        inWindow = pools->pop<Sparkle>("Sparkle");
        inScene = pools->pop<Sparkle>("Sparkle");
        // Moves the popped object out of the pool's own hierarchy, so destroying the window would
        // take the sparkle along unless it is returned first.
        if (inWindow && window) inWindow->entity()->setParent(window->find("Holder"), false);
        // The same risk by another route: this sparkle hangs on a plain prop of the scene, which
        // goes with the scene and not with the window.
        if (inScene && oldProp) inScene->entity()->setParent(oldProp.get(), false);
        h.runFrame();
    }

    // Setup runs in a constructor, where the ASSERT macros cannot be used, so missing pieces are
    // gathered here for the test to assert on.
    bool ready() const { return window && oldRoot && oldProp && inWindow && inScene; }
};

// Returns -1 when the entity or its CanvasGroup is missing. No expected alpha is near that value,
// so a wrong path fails the comparison instead of passing as transparent.
float alphaAt(const std::string& path) {
    Entity* e = engine::World::instance().findByPath(path);
    auto* g = e ? e->getComponent<engine::ui::CanvasGroup>() : nullptr;
    return g ? g->alpha() : -1.f;
}

}  // namespace

TEST(GameSceneFlow, SceneSwitchBehindEachLoadingLookRunsOnRealTimeAndClearsTheOldScene) {
    struct Look {
        const char* name;
        // Each look has its own screen class, a template argument of start, so the table holds a
        // callable per row instead of a type.
        std::function<TLib::Loading::UILoading*(std::shared_ptr<TLib::Loading::UILoadingCreateData>)> start;
        // Alpha of the black panel once the show is complete; the expected values during the show
        // are scaled by it.
        float shownBlack;
        float hideDelay;
        bool hasIndicator;
        // True where the hide first brings the black to full. It changes the expected value only
        // for the wait, whose shown black has its own constant; the scene look is at 1 already.
        bool blackToFullBeforeHide;
    };
    const std::vector<Look> looks = {
        {eUILoading::Fade,
         [](auto d) { return GameUILoadingManager::instance()->start<UILoadingFade>(eUILoading::Fade, d); }, 1.f,
         UILoadingFade::kHideDelay, false, false},
        {eUILoading::Scene,
         [](auto d) { return GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, d); }, 1.f,
         UILoadingPanels::kHideDelay, true, true},
        {eUILoading::Wait,
         [](auto d) { return GameUILoadingManager::instance()->start<UILoadingWait>(eUILoading::Wait, d); },
         UILoadingWait::kShownBlackAlpha, UILoadingPanels::kHideDelay, true, true},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        FlowGame game;
        ASSERT_TRUE(game.ready());
        // Opened after the setup, so only messages from the scene change itself are counted at the
        // end.
        LogCapture log;
        // From here on game time stands still, so any fade that advanced with it would stay at its
        // first value and miss the alphas checked below.
        engine::Time::setTimeScale(0.f);

        auto data = std::make_shared<GameLoadSceneData>();
        auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
        create->container->add(std::make_shared<GameLoadingItemLoadScene>("FlowB", data));
        int done = 0;
        create->doneCallback = [&done] { ++done; };
        ASSERT_NE(look.start(create), nullptr);
        const std::string black = std::string("GameUILoadingManager/") + look.name + "/BlackPanel";
        const std::string indicator = std::string("GameUILoadingManager/") + look.name + "/LoadingPanel";

        // The show: linear over 0.25 s of real time while game time stands still.
        game.h.runFrames(6, kDt);
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        // Six frames cover 6 * kDt of the 0.25 s. At 60 frames a second that is 0.1 s, or 0.4 of
        // the shown alpha; one frame is worth about 0.067, so the tolerance allows roughly one
        // frame of offset.
        EXPECT_NEAR(alphaAt(black), look.shownBlack * 6 * kDt / 0.25f, 0.07f * look.shownBlack);
        if (look.hasIndicator) {
            EXPECT_NEAR(alphaAt(indicator), 6 * kDt / 0.25f, 0.07f);
        }
        EXPECT_EQ(TestGameScene::initializeCounts()["FlowB"], 0) << "the step waits for the show";

        // The step loads FlowB; its start reports the load done.
        int frame = 6;
        // The limit of 60 frames keeps a load that never happens from hanging the test; the loop
        // then ends with frame at 60 and the upper bound on started fails.
        while (TestGameScene::initializeCounts()["FlowB"] == 0 && frame < 60) {
            game.h.runFrame(kDt);
            ++frame;
        }
        // The frame in which FlowB was first seen started; the hide is timed from here.
        const int started = frame;
        EXPECT_GE(started * kDt, 0.25f);
        // At 60 frames a second the show takes 15 frames, which leaves 4 for the step to run, the
        // scene to load and its root to start.
        EXPECT_LE(started, 15 + 4);
        EXPECT_EQ(engine::Time::timeScale(), 0.f) << "FlowB stops game time when it starts";
        // The hide begins by holding the black (the wait's too) at full for its delay.
        game.h.runFrames(2, kDt);
        // These two frames already belong to the hide, so leaving them out would make the measured
        // hide too short.
        frame += 2;
        EXPECT_NEAR(alphaAt(black), look.blackToFullBeforeHide ? 1.f : look.shownBlack, 1e-4f);

        // The hide: the delay, then 0.25 s of real time; then the screen goes.
        while (GameUILoadingManager::instance()->contains(look.name) && frame < 120) {
            game.h.runFrame(kDt);
            ++frame;
        }
        const float hideSeconds = (frame - started) * kDt;
        EXPECT_GE(hideSeconds, look.hideDelay + 0.25f - 1e-4f);
        // The lower bound only forgives float rounding, while this one grants three frames for
        // handing over between load, delay and fade.
        EXPECT_LE(hideSeconds, look.hideDelay + 0.25f + 3 * kDt);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(GameUILoadingManager::instance()->loadingCount(), 0);
        // Half a second more at 60 frames a second, so that a second load of FlowB or a late
        // restart of FlowA would show in the counts below.
        game.h.runFrames(30, kDt);
        EXPECT_EQ(TestGameScene::initializeCounts()["FlowB"], 1);
        EXPECT_EQ(TestGameScene::initializeCounts()["FlowA"], 1);

        // The old scene went, windows with it; every pooled object is back home, alive.
        EXPECT_FALSE(game.oldRoot);
        // A Ref turns false once its entity is destroyed, so the old objects can be asked about
        // without touching freed memory.
        EXPECT_FALSE(game.oldProp);
        EXPECT_FALSE(game.window);
        EXPECT_EQ(GameUIManager::instance()->windowCount(), 0);
        ASSERT_TRUE(game.inWindow) << "a pooled object under a window came back before the window went";
        ASSERT_TRUE(game.inScene);
        EXPECT_EQ(game.pools->getPoolPopCount("Sparkle"), 0);
        // Being counted as returned is not enough: the sparkle must also hang under the pool
        // manager again, or it would go with whatever parent it still had.
        EXPECT_TRUE(isUnder(game.inWindow->entity(), game.pools->entity()));
        EXPECT_TRUE(isUnder(game.inScene->entity(), game.pools->entity()));
        // Pops as many as FlowGame had taken out, to show that the pool hands out live objects
        // after the scene change.
        for (int i = 0; i < 2; ++i) {
            Sparkle* again = game.pools->pop<Sparkle>("Sparkle");
            ASSERT_NE(again, nullptr);
            EXPECT_FALSE(again->entity()->isDestroyed());
        }
        EXPECT_TRUE(GameSceneManager::instance()->isCurrentScene("FlowB"));
        EXPECT_EQ(log.count("Assertion failed"), 0u);
    }
}

// What a root's end clears, seen at the moment it is disposed (a load that
// releases nothing disposes the root inside the request).
TEST(GameSceneFlow, AnEndingSceneClearsItsInterfaceAndPoolsButTheStartSceneLeavesThem) {
    struct Case {
        const char* first;
        bool clears;
    };
    for (const Case& c : {Case{"FlowA", true}, Case{"FlowStart", false}}) {
        SCOPED_TRACE(c.first);
        FlowGame game(c.first);
        ASSERT_TRUE(game.ready());
        int countersDisposed = 0, badgesDisposed = 0;
        auto counters = TextCounterManager::disposed().listen([&](int) { ++countersDisposed; });
        auto badges = UIMarkerManager::disposed().listen([&](int) { ++badgesDisposed; });
        auto data = std::make_shared<GameLoadSceneData>();
        data->isUnloadUnusedAssets = false;
        // No frame runs between this call and the checks below, so they see the state left by the
        // old root's end before FlowB has started.
        GameSceneManager::instance()->loadScene("FlowB", data);

        EXPECT_EQ(countersDisposed, c.clears ? 1 : 0);
        EXPECT_EQ(badgesDisposed, c.clears ? 1 : 0);
        EXPECT_EQ(GameUIManager::instance()->windowCount(), c.clears ? 0 : 1);
        // FlowGame popped two sparkles. After the start scene's end both are still out, giving 2;
        // an ordinary scene's end brings both back, giving 0.
        EXPECT_EQ(game.pools->getPoolPopCount("Sparkle"), c.clears ? 0 : 2);
        EXPECT_EQ(GameSceneManager::instance()->getCurrentScene<GameScene>(), nullptr)
            << "no current scene until the next one starts";
        // The request alone does not make FlowB current; its root has to start first, which takes
        // frames.
        game.h.runFrames(2);
        EXPECT_NE(GameSceneManager::instance()->getCurrentScene<GameScene>(), nullptr);
    }
}

TEST(GameSceneFlow, TheNewSceneReportsTheLoadDoneOnlyThroughGameLoadData) {
    struct Case {
        const char* what;
        // Takes the test's counter by reference so that a row can wire it into its callback; the
        // rows without a callback ignore it.
        std::function<std::shared_ptr<TLib::LoadSceneData>(int&)> make;
        int reports;
    };
    const std::vector<Case> cases = {
        {"plain load data", [](int&) { return std::make_shared<TLib::LoadSceneData>(); }, 0},
        {"game load data without callback", [](int&) { return std::make_shared<GameLoadSceneData>(); }, 0},
        {"game load data with callback",
         [](int& n) {
             auto d = std::make_shared<PlayLoadSceneData>();
             // Adds 1 only for a report of exactly 1. Any other progress adds 100, so a report of
             // 0.5 followed by 1 gives 101 and cannot pass as a single finished load.
             d->loadDoneCallback = [&n](float p) { n += p == 1.f ? 1 : 100; };
             return d;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowGame game;
        int reports = 0;
        // Neither stopped nor normal, so the 1 expected afterwards can only come from the new
        // scene's start.
        engine::Time::setTimeScale(0.5f);
        auto data = c.make(reports);
        GameSceneManager::instance()->loadScene("FlowA", data);
        game.h.runFrames(3);
        EXPECT_EQ(reports, c.reports);
        // One start from FlowGame's first load and one from this reload of the same scene.
        EXPECT_EQ(TestGameScene::initializeCounts()["FlowA"], 2);
        EXPECT_EQ(engine::Time::timeScale(), 1.f) << "every scene starts at normal speed";
        // Compares the pointers: the manager keeps the very object that was passed in, not a copy.
        EXPECT_EQ(GameSceneManager::instance()->loadData(), data);
        EXPECT_EQ(GameSceneManager::instance()->prevSceneName(), "");
    }
}

// A step without data cannot hear back from the new scene: it says so,
// loads nothing and ends, so the screen hides instead of staying up.
TEST(GameSceneFlow, ALoadStepWithoutDataLogsAndLetsTheScreenFinish) {
    FlowGame game;
    LogCapture log;
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->container->add(std::make_shared<GameLoadingItemLoadScene>("FlowB", nullptr));
    ASSERT_NE(GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create), nullptr);
    // The limit makes a screen that never hides fail here instead of running on.
    EXPECT_TRUE(game.h.runUntil([] { return !GameUILoadingManager::instance()->contains(eUILoading::Scene); }, 60));
    EXPECT_TRUE(log.contains("Failed GameLoadingItemLoadScene.run(), FlowB has no load data"));
    EXPECT_EQ(TestGameScene::initializeCounts()["FlowB"], 0);
    EXPECT_TRUE(GameSceneManager::instance()->isCurrentScene(""));
    EXPECT_TRUE(game.oldRoot);
}

// The asynchronous step follows the engine's progress and finishes on the
// new scene's arrival; released resources are not its concern here.
TEST(GameSceneFlow, AnAsynchronousLoadStepFinishesWhenTheSceneIsThere) {
    FlowGame game;
    auto data = std::make_shared<PlayLoadSceneData>();
    data->isFirstInstall = true;
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->allowHide = false;  // the start-up load: the new scene ends the screen
    create->container->add(std::make_shared<GameLoadingItemAsyncLoadScene>("FlowB", data));
    auto* screen = GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
    ASSERT_NE(screen, nullptr);
    // Waits for the start of the new root, not merely for the engine's load to end, since the
    // start is what the step finishes on.
    ASSERT_TRUE(game.h.runUntil([] { return TestGameScene::initializeCounts()["FlowB"] == 1; }, 120));
    EXPECT_EQ(GameSceneManager::instance()->getCurrentScene<TestGameScene>()->sceneName, "FlowB");
    // The manager hands the data back as its base type; the cast shows that the derived object,
    // with its flag, reached the new scene.
    auto given = std::dynamic_pointer_cast<PlayLoadSceneData>(GameSceneManager::instance()->loadData());
    ASSERT_NE(given, nullptr);
    EXPECT_TRUE(given->isFirstInstall);
    game.h.runFrames(5);
    // Read before forceDone, while allowHide still keeps the screen up and the raw pointer
    // therefore valid.
    EXPECT_FLOAT_EQ(screen->progress(), 1.f);
    EXPECT_TRUE(GameUILoadingManager::instance()->contains(eUILoading::Scene)) << "not hideable: it waits";
    // Ends the screen by hand in place of the new scene, which in this test does not do it; the
    // wait below then sees the list of screens empty.
    GameUILoadingManager::instance()->forceDone(eUILoading::Scene, false);
    EXPECT_TRUE(game.h.runUntil([] { return GameUILoadingManager::instance()->loadingCount() == 0; }, 60));
}

TEST(GameSceneFlow, LoadingTemplatesWakeWithEveryReferenceBound) {
    Harness h;
    // Opened before the first instantiate, so assertions raised while the templates wake are
    // caught too.
    LogCapture log;
    Entity* manager = engine::instantiate(GameUILoadingManager::kTemplatePath);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(engine::findWithTag("LoadingCanvas"), manager);
    EXPECT_EQ(GameUILoadingManager::instance()->getPath(), "UI/UILoading");
    for (const char* name : {eUILoading::Fade, eUILoading::Scene, eUILoading::Wait}) {
        SCOPED_TRACE(name);
        // Builds the path from the same prefix that getPath() returned above and parents the
        // screen to the manager, which must therefore exist first.
        Entity* screen = engine::instantiate(std::string("UI/UILoading/") + name, manager);
        ASSERT_NE(screen, nullptr);
        // Looks the component up by the base class, so one check serves all three screen classes.
        EXPECT_NE(screen->getComponent<TLib::Loading::UILoading>(), nullptr);
    }
    EXPECT_EQ(log.count("Assertion failed"), 0u);
}
