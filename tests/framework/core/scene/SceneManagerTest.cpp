/*
 * Drives scene changes through a manager, and the start, update and disposal of scene roots, with
 * scenes built in code. registerTestScene stores a builder; when the engine loads that name, the
 * builder creates a root and its UI, and the root registers itself with TestSceneManager as it
 * initializes. A load request disposes the old root within the call, a synchronous one is applied
 * at the end of the next frame, and the new root starts one frame later. That is why two frames
 * usually follow a synchronous request. The last tests cover state machines owned by a scene and
 * the UI block.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "framework/core/console/Console.h"
#include "framework/core/scene/SceneManager.h"

using engine::testing::Harness;
using engine::testing::LogCapture;

// Global scope: the trace line names the run-time class.
class TestSceneManager : public TLib::SceneManager<TestSceneManager> {};

// Counts its initialization and disposal for the tests. The using declaration is needed because
// overriding Dispose(bool) would hide other base overloads of that name.
class TestUI : public TLib::UIScene {
public:
    using UIScene::Dispose;
    int initialized = 0;
    int disposed = 0;
    bool failDispose = false;
    void initialize() override { ++initialized; }

protected:
    void Dispose(bool disposing) override {
        // Counted before the possible throw, so a failing disposal is counted too; the base
        // disposal is then skipped.
        ++disposed;
        if (failDispose) throw std::runtime_error("ui dispose failed");
        UIScene::Dispose(disposing);
    }
};

// The builder sets the switches right after adding the component, before initialize runs, so they
// can steer the very first start.
class TestScene : public TLib::Scene {
public:
    int updates = 0;
    bool derivedInitialized = false;
    bool throwInUpdate = false;
    bool throwInInitialize = false;
    std::string loadOnInitialize;  // asks for the next scene as soon as it starts

protected:
    void initialize() override {
        // The base throws when m_ui is null. Nothing below then runs: derivedInitialized stays
        // false and the scene is not registered as current.
        TLib::Scene::initialize();
        derivedInitialized = true;
        // Must come before the request below, since loadScene asserts that there is a current
        // scene. It also comes before the throw, so a scene that fails here is registered all the
        // same.
        TestSceneManager::instance()->setCurrentScene(this);
        if (throwInInitialize) throw std::runtime_error("init boom");
        if (!loadOnInitialize.empty())
            TestSceneManager::instance()->loadScene(loadOnInitialize, std::make_shared<TLib::LoadSceneData>());
    }
    void onUpdate() override {
        TLib::Scene::onUpdate();
        // Counted before the throw, so frames that fail are included in the number.
        ++updates;
        if (throwInUpdate) throw std::runtime_error("update boom");
    }
};

// Never attached to an entity; it serves as the wrong type when the typed accessors are asked for
// a scene.
class OtherScene : public TLib::Scene {};

namespace {

// The setters return the object itself so that options can be chained in one expression. The
// result is copied into the by-value parameter of registerTestScene before the temporary ends.
struct SceneOptions {
    bool withUI = true;
    bool throwInUpdate = false;
    bool throwInInitialize = false;
    bool failUIDispose = false;
    std::string loadOnInitialize;

    SceneOptions& noUI() {
        withUI = false;
        return *this;
    }
    SceneOptions& throwingUpdate() {
        throwInUpdate = true;
        return *this;
    }
    SceneOptions& throwingInitialize() {
        throwInInitialize = true;
        return *this;
    }
    SceneOptions& failingUIDispose() {
        failUIDispose = true;
        return *this;
    }
    SceneOptions& loadingOn(std::string next) {
        loadOnInitialize = std::move(next);
        return *this;
    }
};

// A scene whose root "SceneRoot" carries a TestScene and whose child "UI" a TestUI.
// Names of their own: the game registers its "Init" and "Play" for the whole run.
void registerTestScene(const std::string& name, SceneOptions o = {}) {
    // The options are captured by value because the builder runs at load time, after
    // registerTestScene has returned.
    engine::SceneLoader::registerScene(name, [o](engine::Scene& s) {
        engine::Entity* root = s.createRoot("SceneRoot");
        engine::Entity* uiEntity = root->createChild("UI");
        auto* ui = uiEntity->addComponent<TestUI>();
        ui->failDispose = o.failUIDispose;
        auto* scene = root->addComponent<TestScene>();
        // Without this the UI entity and its TestUI still exist; the scene merely holds no pointer
        // to them.
        if (o.withUI) scene->m_ui = ui;
        scene->throwInUpdate = o.throwInUpdate;
        scene->throwInInitialize = o.throwInInitialize;
        scene->loadOnInitialize = o.loadOnInitialize;
    });
}

// Searches the engine's objects instead of asking the manager, so it also finds roots that never
// registered and can confirm the manager's own answer.
TestScene* currentRoot() { return engine::findObjectOfType<TestScene>(); }

// Makes a new object per call, which lets a test recognize by pointer whose data the manager is
// holding.
std::shared_ptr<TLib::LoadSceneData> data(bool unloadUnused = false) {
    auto d = std::make_shared<TLib::LoadSceneData>();
    d->isUnloadUnusedAssets = unloadUnused;
    return d;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestScene("First");
        registerTestScene("LibInit");
        registerTestScene("LibPlay");
        h.loadScene("First");  // the first scene: loaded by the engine, named by no request
        h.runFrame();  // its root starts
        mgr = TestSceneManager::instance();
    }
    Harness h;
    TestSceneManager* mgr = nullptr;
};

}  // namespace

TEST_F(SceneManagerTest, NamesShiftOncePerLoad) {
    // "First" did not come through the manager, so the current name is still empty. The pair of
    // current and previous names then goes from ("", "") to ("LibInit", "") to ("LibPlay",
    // "LibInit"), and "First" never appears in it.
    EXPECT_TRUE(mgr->isCurrentScene(""));
    EXPECT_EQ(mgr->prevSceneName(), "");
    EXPECT_NE(mgr->getCurrentScene<TestScene>(), nullptr);

    mgr->loadScene("LibInit", data());
    h.runFrames(2);
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "LibInit");
    EXPECT_TRUE(mgr->isCurrentScene("LibInit"));
    EXPECT_FALSE(mgr->isCurrentScene("init"));  // exact comparison
    EXPECT_EQ(mgr->prevSceneName(), "");

    mgr->loadScene("LibPlay", data());
    h.runFrames(2);
    EXPECT_TRUE(mgr->isCurrentScene("LibPlay"));
    EXPECT_EQ(mgr->prevSceneName(), "LibInit");
    EXPECT_EQ(mgr->getCurrentScene<TestScene>(), currentRoot());
}

TEST_F(SceneManagerTest, OldRootIsDisposedAndNoRootUntilTheNewOneStarts) {
    TestScene* old = mgr->getCurrentScene<TestScene>();
    // Fetched before the request, because the manager gives up its current root within the call.
    // It is read again before a frame runs, while the old objects still exist.
    TestUI* oldUI = old->getUI<TestUI>();
    auto d = data();
    mgr->loadScene("LibInit", d);
    EXPECT_EQ(oldUI->disposed, 1);  // before the engine replaced the scene
    EXPECT_EQ(mgr->getCurrentScene<TestScene>(), nullptr);
    EXPECT_EQ(mgr->loadData(), d);
    h.runFrame();  // applied at the end of this frame
    EXPECT_EQ(mgr->getCurrentScene<TestScene>(), nullptr);
    h.runFrame();  // the new root starts and registers
    ASSERT_NE(mgr->getCurrentScene<TestScene>(), nullptr);
    EXPECT_EQ(mgr->getCurrentScene<TestScene>()->getUI<TestUI>()->initialized, 1);
    EXPECT_EQ(mgr->loadData(), d);  // kept until the next request
}

TEST_F(SceneManagerTest, FailingDisposeOfTheOldSceneIsLoggedAndTheLoadGoesOn) {
    registerTestScene("Fragile", SceneOptions().failingUIDispose());
    mgr->loadScene("Fragile", data());
    // The fragile scene must have started and registered, or the next request would have no
    // current root to dispose.
    h.runFrames(2);
    LogCapture cap;
    mgr->loadScene("LibPlay", data());
    // The exception from the old UI does not leave loadScene: it turns into one log line and the
    // new scene is still requested.
    EXPECT_EQ(cap.count("ui dispose failed"), 1u);
    h.runFrames(2);
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "LibPlay");
    EXPECT_TRUE(mgr->isCurrentScene("LibPlay"));
}

TEST_F(SceneManagerTest, TypedAccessorsAnswerNothingSilently) {
    LogCapture cap;
    EXPECT_EQ(mgr->getCurrentScene<OtherScene>(), nullptr);
    EXPECT_NE(mgr->getCurrentUI<TestUI>(), nullptr);
    EXPECT_EQ(mgr->getCurrentUI<TLib::UIScene>(), mgr->getCurrentUI<TestUI>());
    EXPECT_EQ(mgr->tryGetCurrentScene<TestScene>(""), mgr->getCurrentScene<TestScene>());
    EXPECT_EQ(mgr->tryGetCurrentScene<TestScene>("LibPlay"), nullptr);
    // The name matches here but the type does not; the line above has the right type and the wrong
    // name. Either mismatch gives null.
    EXPECT_EQ(mgr->tryGetCurrentScene<OtherScene>(""), nullptr);
    mgr->loadScene("LibInit", data());
    EXPECT_EQ(mgr->getCurrentUI<TestUI>(), nullptr);  // no current root
    // The name already matches, since it changes within the call, but the new root has not started
    // yet.
    EXPECT_EQ(mgr->tryGetCurrentScene<TestScene>("LibInit"), nullptr);
    // Rules out errors only; lines of other types would pass.
    for (auto& l : cap.lines()) EXPECT_NE(l.type, engine::LogType::Error) << l.text;
}

TEST_F(SceneManagerTest, SynchronousLoadReleasesUnusedResourcesOnlyWhenAsked) {
    struct Case {
        bool unload;
        size_t cachedAfterCall;
    };
    for (const Case c : {Case{false, 1u}, Case{true, 0u}}) {
        engine::Resources::addText("Test/Unused", "x");
        // The returned pointer is dropped at the end of this statement, which leaves an entry that
        // only the engine's cache holds.
        ASSERT_NE(engine::Resources::loadText("Test/Unused"), nullptr);  // cached, then let go
        ASSERT_EQ(engine::Resources::cachedCount(), 1u);
        mgr->loadScene(c.unload ? "LibPlay" : "LibInit", data(c.unload));
        // Either way the engine has the request within the call.
        EXPECT_TRUE(engine::SceneLoader::isLoading()) << c.unload;
        EXPECT_EQ(engine::Resources::cachedCount(), c.cachedAfterCall) << c.unload;
        h.runFrames(2);
        // Removes the entry that the case without unloading left behind, so the next case does not
        // start with it.
        engine::Resources::unloadUnused();
    }
    EXPECT_TRUE(mgr->isCurrentScene("LibPlay"));
    EXPECT_EQ(mgr->prevSceneName(), "LibInit");
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenOneAndAlwaysReleases) {
    engine::Resources::addText("Test/Unused", "x");
    ASSERT_NE(engine::Resources::loadText("Test/Unused"), nullptr);
    std::vector<float> progress;
    mgr->asyncLoadScene(
        "LibInit", [&](float p) { progress.push_back(p); }, data(false));
    EXPECT_EQ(engine::Resources::cachedCount(), 0u);  // released although the data said no
    ASSERT_TRUE(h.runUntil([&] { return !progress.empty() && progress.back() == 1.f; }, 30));
    // Runs on past the final report, so that a repeated 1 or a late smaller value would show up in
    // the list.
    h.runFrames(3);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.f), 1);
    // Everything before the last entry is below 1. With exactly one 1 in the list, that report
    // must be the last, and the size check ensures that a smaller one came before it.
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LT(progress[i], 1.f) << i;
    EXPECT_TRUE(mgr->isCurrentScene("LibInit"));
    EXPECT_EQ(mgr->prevSceneName(), "");
    EXPECT_NE(mgr->getCurrentScene<TestScene>(), nullptr);
}

// Covers the four pairings of synchronous and asynchronous requests. In each, the first load must
// finish as if the second had never been asked for.
TEST_F(SceneManagerTest, LoadAskedForWhileAnotherIsUnderWayIsRefused) {
    struct Case {
        const char* name;
        bool asyncFirst;  // an asynchronous first load is asked for again a frame later
        bool asyncSecond;
    };
    const Case cases[] = {{"sync then sync", false, false},
                          {"sync then async", false, true},
                          {"async then sync", true, false},
                          {"async then async", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From a known pair of names: current "LibPlay" after "LibInit".
        mgr->loadScene("LibInit", data());
        h.runFrames(2);
        mgr->loadScene("LibPlay", data());
        h.runFrames(2);
        ASSERT_TRUE(mgr->isCurrentScene("LibPlay"));

        int firstCallbacks = 0;
        std::vector<float> secondProgress;
        auto firstData = data();
        bool firstAccepted = false;
        if (c.asyncFirst) {
            firstAccepted = mgr->asyncLoadScene(
                "LibInit", [&](float) { ++firstCallbacks; }, firstData);
            // An asynchronous load is still under way after one frame. A synchronous one would
            // have been applied by then, so its branch runs no frame.
            h.runFrame();
        } else {
            firstAccepted = mgr->loadScene("LibInit", firstData);  // applied at this frame's end
        }
        EXPECT_TRUE(firstAccepted);
        ASSERT_TRUE(mgr->isLoading());
        LogCapture cap;
        // Starts as true so that the expected false can only come from the call.
        bool secondAccepted = true;
        if (c.asyncSecond)
            secondAccepted = mgr->asyncLoadScene(
                "LibPlay", [&](float p) { secondProgress.push_back(p); }, data());
        else secondAccepted = mgr->loadScene("LibPlay", data());
        EXPECT_FALSE(secondAccepted);
        // The refused asynchronous call says so at once, with a progress that is no progress.
        EXPECT_EQ(secondProgress,
                  c.asyncSecond ? std::vector<float>{TestSceneManager::LoadRefused} : std::vector<float>{});
        // A negative value cannot be confused with real progress, which ends at 1.
        EXPECT_LT(TestSceneManager::LoadRefused, 0.f);
        EXPECT_EQ(cap.texts(), std::vector<std::string>{"Scene load of LibPlay refused: LibInit is still loading"});
        // The refused request leaves the data and both names as the first one set them: "LibInit"
        // is current and "LibPlay" previous.
        EXPECT_EQ(mgr->loadData(), firstData);
        EXPECT_TRUE(mgr->isCurrentScene("LibInit"));
        EXPECT_EQ(mgr->prevSceneName(), "LibPlay");

        // The current root is null from the accepted request until the new root registers, so this
        // waits for the first load in all four cases.
        ASSERT_TRUE(h.runUntil([&] { return mgr->getCurrentScene<TestScene>() != nullptr; }, 30));
        h.runFrames(2);
        EXPECT_EQ(engine::SceneLoader::activeSceneName(), "LibInit");
        EXPECT_TRUE(mgr->isCurrentScene("LibInit"));
        EXPECT_EQ(mgr->prevSceneName(), "LibPlay");
        EXPECT_FALSE(mgr->isLoading());
        EXPECT_EQ(firstCallbacks > 0, c.asyncFirst);
        EXPECT_EQ(secondProgress.size(), c.asyncSecond ? 1u : 0u) << "nothing after the refusal";
    }
}

TEST_F(SceneManagerTest, NewSceneMayLoadOnAtOnceAfterAnAsyncLoad) {
    // Its root calls loadScene from initialize. The request is accepted only if the load that
    // brought the scene in has already ended by then.
    registerTestScene("Hop", SceneOptions().loadingOn("LibPlay"));
    bool done = false;
    LogCapture cap;
    mgr->asyncLoadScene(
        "Hop", [&](float p) { done = done || p == 1.f; }, data());
    ASSERT_TRUE(h.runUntil([&] { return engine::SceneLoader::activeSceneName() == "LibPlay"; }, 30));
    h.runFrame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(cap.contains("refused"));
    EXPECT_TRUE(mgr->isCurrentScene("LibPlay"));
    EXPECT_EQ(mgr->prevSceneName(), "Hop");
}

TEST_F(SceneManagerTest, AssertionsLogAndTheLoadStillHappens) {
    mgr->loadScene("LibInit", data());
    LogCapture cap;
    mgr->loadScene("", data());  // refused: "LibInit" is pending
    // Applies the pending load, so the next request is no longer refused, but stops one frame
    // short of the new root's start.
    h.runFrame();
    cap.clear();
    // No current root yet (the "LibInit" root starts next frame) and an empty name.
    mgr->loadScene("", data());
    EXPECT_TRUE(cap.contains("Assertion failed: sceneName is invalid"));
    EXPECT_TRUE(cap.contains("Assertion failed: m_currentScene is null"));
    EXPECT_TRUE(cap.contains("couldn't be loaded because it is not registered"));  // handed to the engine
    // The assertions do not stop the request. The names have shifted although the engine has no
    // such scene to load.
    EXPECT_TRUE(mgr->isCurrentScene(""));
    EXPECT_EQ(mgr->prevSceneName(), "LibInit");

    cap.clear();
    // Accepted with no frame in between, so the request that failed in the engine does not leave
    // the manager loading. A missing callback is reported and the scene still changes.
    mgr->asyncLoadScene("LibPlay", nullptr, data());
    EXPECT_TRUE(cap.contains("Assertion failed: callback is null"));
    ASSERT_TRUE(h.runUntil([] { return engine::SceneLoader::activeSceneName() == "LibPlay"; }, 30));
    h.runFrame();
    EXPECT_TRUE(mgr->isCurrentScene("LibPlay"));
}

TEST(SceneRoot, ExceptionInUpdateIsLoggedAndTheNextFrameStillRuns) {
    Harness h;
    registerTestScene("Faulty", SceneOptions().throwingUpdate());
    LogCapture cap;
    h.loadScene("Faulty");
    h.runFrames(3);
    TestScene* root = currentRoot();
    ASSERT_NE(root, nullptr);
    // Three frames give three updates although each one throws, so one failure does not stop the
    // updates that follow.
    EXPECT_EQ(root->updates, 3);
    EXPECT_EQ(cap.count("exception: update boom"), 3u);
    EXPECT_EQ(cap.count(engine::LogType::Exception), 3u);
}

TEST(SceneRoot, InitializeTracesFailuresAreCaughtAndUpdatesGoOn) {
    struct Case {
        const char* name;
        SceneOptions options;
        std::vector<std::string> expected;  // log fragments
        bool derivedRan;
    };
    // In the second case the throw comes after the derived part was marked as run. In the last,
    // the base throws first, so the derived part is never reached.
    const Case cases[] = {
        {"Healthy", SceneOptions(), {"Initialize TestScene"}, true},
        {"ThrowsInInit", SceneOptions().throwingInitialize(), {"Initialize TestScene", "exception: init boom"}, true},
        {"NoUI",
         SceneOptions().noUI(),
         {"Assertion failed: m_ui is null", "Initialize TestScene", "exception: m_ui is null"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no root from an earlier scene can be found by currentRoot.
        Harness h;
        registerTestScene(c.name, c.options);
        LogCapture cap;
        h.loadScene(c.name);
        h.runFrames(2);
        for (const auto& fragment : c.expected) EXPECT_EQ(cap.count(fragment), 1u) << fragment;
        TestScene* root = currentRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->derivedInitialized, c.derivedRan);
        // Both frames update the root even when initialize threw, so a failed start neither
        // disables updates nor costs the first frame its own.
        EXPECT_EQ(root->updates, 2);
    }
}

TEST(SceneRoot, StateMachineAccessorsAssertWithoutAMachine) {
    Harness h;
    registerTestScene("Plain");
    h.loadScene("Plain");
    // No frame has run, so the root exists but has not been initialized. Each of the three calls
    // below logs one assertion, and the getters answer -1 for no case.
    TestScene* root = currentRoot();
    LogCapture cap;
    root->setStateMachineCase(1);
    EXPECT_EQ(root->getCurStateMachineCase(), -1);
    EXPECT_EQ(root->getOldStateMachineCase(), -1);
    EXPECT_EQ(cap.count("Assertion failed: m_stateMachine is null"), 3u);
}

namespace {
class CountingCase : public TLib::StateMachineCase {
public:
    using StateMachineCase::StateMachineCase;
    // Static because the machine creates the case itself and the test holds no pointer to it; the
    // count must therefore be reset before use.
    static inline int updates = 0;
    void update() override { ++updates; }
};
class CountingMachine : public TLib::StateMachine {
public:
    void initialize(const TLib::Args& args) override {
        StateMachine::initialize(args);
        // The key 2 must match the default case that MachineScene passes to initStateMachine.
        addCase(2, std::make_unique<CountingCase>(this));
    }
};
class MachineScene : public TLib::Scene {
protected:
    void initialize() override {
        Scene::initialize();
        initStateMachine<CountingMachine>(2);
    }
};
}  // namespace

TEST(SceneRoot, OwnStateMachineStartsInItsDefaultCaseAndIsStepped) {
    Harness h;
    engine::SceneLoader::registerScene("WithMachine", [](engine::Scene& s) {
        engine::Entity* root = s.createRoot("SceneRoot");
        auto* scene = root->addComponent<MachineScene>();
        // The scene needs a UI here: with m_ui null the base initialize throws and the machine
        // would never be created.
        scene->m_ui = root->createChild("UI")->addComponent<TestUI>();
    });
    CountingCase::updates = 0;
    h.loadScene("WithMachine");
    h.runFrames(3);
    auto* scene = engine::findObjectOfType<MachineScene>();
    EXPECT_EQ(scene->getCurStateMachineCase(), 2);
    // Entering the default case is no change from an earlier one, so there is still no old case to
    // report.
    EXPECT_EQ(scene->getOldStateMachineCase(), -1);
    EXPECT_EQ(CountingCase::updates, 3);
}

TEST(UIScene, ActiveBlockComesToTheFrontBlackAtTheGivenAlpha) {
    Harness h;
    engine::Entity* root = engine::Entity::create("UIRoot");
    auto* ui = root->addComponent<TestUI>();
    EXPECT_FALSE(ui->isActiveBlock());
    ui->setActiveBlock(true, 0.5f);  // no block: nothing happens
    EXPECT_FALSE(ui->isActiveBlock());

    engine::Entity* holder = root->createChild("Panel");
    // Nested, offset, scaled and followed by a later child of the root, so that parent, position,
    // scale and order each have something to correct.
    engine::Entity* blockEntity = holder->createChild("Block");
    blockEntity->transform()->setLocalPosition({5, 6, 0});
    blockEntity->transform()->setLocalScale({2, 2, 2});
    auto* block = blockEntity->addComponent<engine::ui::Image>();
    root->createChild("Later");
    ui->m_block = block;
    blockEntity->setActive(false);

    ui->setActiveBlock(true, 0.5f);
    EXPECT_TRUE(ui->isActiveBlock());
    EXPECT_EQ(blockEntity->parent(), root);
    // The root's children are now "Panel", "Later" and "Block", so the block has index 2 of 3 and
    // comes last among its siblings.
    EXPECT_EQ(blockEntity->siblingIndex(), static_cast<int>(root->childCount()) - 1);
    EXPECT_EQ(block->color(), engine::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(blockEntity->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(blockEntity->transform()->localScale(), engine::Vector3(1, 1, 1));

    // The alpha argument has no effect when hiding: 1.0 is passed and the colour keeps 0.5.
    ui->setActiveBlock(false, 1.0f);
    EXPECT_FALSE(ui->isActiveBlock());
    EXPECT_EQ(block->color(), engine::Color(0, 0, 0, 0.5f));  // hiding leaves the colour
}
