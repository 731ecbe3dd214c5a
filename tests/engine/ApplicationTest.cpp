/*
 * Pins the order of work inside one engine frame, and the rules for fixed steps, pause notices,
 * work posted from other threads, clocks and scene loading. Components, a coroutine and one system
 * per phase append names to a shared list through rec(), and the FrameOrder tests compare that
 * list with an expected sequence. They usually run a warm-up frame and clear the list first, so
 * start-up entries stay out of the comparison. Harness runs each frame with a delta the test
 * chooses.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using engine::Application;
using engine::Entity;
using engine::Phase;
using engine::testing::Harness;

namespace {
std::vector<std::string>* g_order = nullptr;
// Without a list the entry is dropped. That matters after TearDown: order is declared after h and
// so dies first, and a hook fired while h goes down must not reach it.
void rec(const std::string& s) {
    if (g_order) g_order->push_back(s);
}

// Suspends before its first entry, so the frame that starts it logs nothing from here. Each later
// frame adds one "routine" and one "endOfFrame". The loop has no end of its own.
engine::Routine coEveryPhase(engine::Component* self) {
    (void)self;
    for (;;) {
        co_await engine::nextFrame();
        rec("routine");
        co_await engine::endOfFrame();
        rec("endOfFrame");
    }
}

struct Recording : engine::Component {
    void start() override {
        rec("start");
        startRoutine(coEveryPhase(this));
    }
    void fixedUpdate() override { rec("fixedUpdate"); }
    void update() override { rec("update"); }
    void lateUpdate() override { rec("lateUpdate"); }
    void onApplicationPause(bool p) override { rec(p ? "pause" : "resume"); }
    void onDestroy() override { rec("onDestroy"); }
};
// Its single entry marks the point in the frame where a destroyed entity is really removed.
struct Doomed : engine::Component {
    void onDestroy() override { rec("destroyed"); }
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        g_order = &order;
        // Each callback keeps its own copy of the name, because this list is a temporary that is
        // gone once the loop ends.
        for (auto [phase, name] : std::vector<std::pair<Phase, std::string>>{{Phase::PlatformEvents, "platform"},
                                                                             {Phase::CanvasInput, "canvas"},
                                                                             {Phase::Physics, "physics"},
                                                                             {Phase::Tweens, "tweens"},
                                                                             {Phase::Layout, "layout"},
                                                                             {Phase::Render, "render"}})
            Application::addSystem(phase, "test." + name, [n = name] { rec(n); });
    }
    void TearDown() override {
        // The systems were registered through static calls, not with the fixture, so they are
        // taken out by the names SetUp gave them.
        for (auto n : {"platform", "canvas", "physics", "tweens", "layout", "render"})
            Application::removeSystem(std::string("test.") + n);
        g_order = nullptr;
    }
    Harness h;
    std::vector<std::string> order;
};
}  // namespace

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Entity::create("R")->addComponent<Recording>();
    // 1/60 s is shorter than the 0.02 s step, so no fixed step runs and about 0.0167 s is carried
    // over.
    h.runFrame(1.0f / 60);  // start, routine begins
    order.clear();
    Entity* doomed = Entity::create("D");
    doomed->addComponent<Doomed>();
    engine::destroy(doomed);
    // 0.0167 + 0.02 = 0.0367 s, which holds one step but not two.
    h.runFrame(0.02f);  // exactly one fixed step
    EXPECT_EQ(order, (std::vector<std::string>{"platform", "canvas", "fixedUpdate", "physics", "update", "routine",
                                               "lateUpdate", "tweens", "layout", "render", "endOfFrame", "destroyed"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTimeWithAnAccumulator) {
    Entity::create("R")->addComponent<Recording>();
    // The list is not cleared in this test, so the count is a running total.
    auto countFixed = [&] { return std::count(order.begin(), order.end(), "fixedUpdate"); };
    h.runFrame(0.05f);  // 2 steps, 0.01 left
    EXPECT_EQ(countFixed(), 2);
    h.runFrame(0.01f);  // 0.02 -> 1 step
    EXPECT_EQ(countFixed(), 3);
    engine::Time::setTimeScale(0);
    // Each of these frames adds 0.05 * 0 to the accumulator, while the unscaled delta still
    // reports 0.05.
    h.runFrames(10, 0.05f);
    EXPECT_EQ(countFixed(), 3) << "no fixed step at time scale 0";
    EXPECT_EQ(engine::Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.05f);
    engine::Time::setTimeScale(2);
    // 0.02 s at scale 2 is 0.04 s of scaled time, so two steps: 3 + 2 = 5.
    h.runFrame(0.02f);
    EXPECT_EQ(countFixed(), 5);
}

struct PauseListener : engine::Component {
    std::string label;
    void onApplicationPause(bool p) override { rec(label + (p ? ":pause" : ":resume")); }
};

TEST_F(FrameOrder, PauseAndResumeReachComponentsInCreationOrderThenSubscribers) {
    auto listen = [](const std::string& entity, const std::string& label) {
        Entity* e = Entity::create(entity);
        e->addComponent<PauseListener>()->label = label;
        return e;
    };
    listen("A", "a");
    engine::dontDestroyOnLoad(listen("Kept", "kept"));  // persistent ones take their creation turn
    listen("B", "b");
    Entity* off = listen("Off", "off");
    // An inactive entity hears no notice, so "off" is absent from both expected lists.
    off->setActive(false);
    Application::pauseChanged().subscribe([](bool p) { rec(p ? "event:pause" : "event:resume"); });
    h.runFrame();
    order.clear();

    Application::notifyPause(true);
    EXPECT_TRUE(order.empty()) << "applied in the next frame";
    h.runFrame();
    // "platform" comes from the first system of the frame; its place at the end shows that notices
    // are applied before the phases run.
    const std::vector<std::string> paused = {"a:pause", "kept:pause", "b:pause", "event:pause", "platform"};
    // Guards the iterator range below, which would otherwise run past the end of a short list.
    ASSERT_GE(order.size(), paused.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + paused.size()), paused);
    EXPECT_TRUE(Application::isPaused());

    // A notice that changes nothing is dropped; notices of one frame are taken in order.
    order.clear();
    Application::notifyPause(true);
    // Only this notice changes the state, so one set of resume entries results from three calls.
    Application::notifyPause(false);
    Application::notifyPause(false);
    h.runFrame();
    const std::vector<std::string> resumed = {"a:resume", "kept:resume", "b:resume", "event:resume", "platform"};
    ASSERT_GE(order.size(), resumed.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + resumed.size()), resumed);
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(FrameOrder, TheHarnessRaisesTheApplicationNoticeOnly) {
    Entity::create("A")->addComponent<PauseListener>()->label = "a";
    h.runFrame();
    order.clear();
    h.pause();
    // No runFrame stands between, so h.pause() has to get the notice delivered itself.
    EXPECT_EQ(order.front(), "a:pause");
    EXPECT_EQ(engine::Clock::pauseCount(), 0) << "the clock hears of it from whoever handles the notice";
    h.resume();
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(FrameOrder, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
    bool ranOnMain = false;
    std::thread t([&] { Application::postToMainThread([&] { ranOnMain = Application::isMainThread(); }); });
    // After the join the work is surely posted, yet the flag is still false: posting queues the
    // work and the next frame runs it.
    t.join();
    EXPECT_FALSE(ranOnMain);
    h.runFrame();
    EXPECT_TRUE(ranOnMain);
}

TEST(Time, ScaledAndUnscaledClocks) {
    Harness h;
    h.runFrames(3, 0.1f);
    EXPECT_NEAR(engine::Time::time(), 0.3, 1e-6);
    engine::Time::setTimeScale(0.5f);
    // Scaled time gains 0.2 * 0.5 = 0.1 and reaches 0.4; unscaled time gains the full 0.2 and
    // reaches 0.5.
    h.runFrame(0.2f);
    EXPECT_NEAR(engine::Time::time(), 0.4, 1e-6);
    EXPECT_NEAR(engine::Time::unscaledTime(), 0.5, 1e-6);
    EXPECT_EQ(engine::Time::frameCount(), 4u);
    // A negative scale is clamped to 0, so time cannot run backwards.
    engine::Time::setTimeScale(-3);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Real time keeps counting at scale 0, and the long frame counts in full: 0.5 + 5 = 5.5.
    h.runFrame(5.0f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 5.5, 1e-6);
}

TEST(SceneLoader, SynchronousLoadIsAppliedAtTheEndOfTheFrame) {
    Harness h;
    engine::SceneLoader::registerScene("EngineTestA", [](engine::Scene& s) { s.createRoot("InA"); });
    engine::SceneLoader::registerScene("EngineTestB", [](engine::Scene& s) { s.createRoot("InB"); });
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "");
    std::vector<std::string> loaded;
    auto id = engine::SceneLoader::sceneLoaded().subscribe([&](const std::string& n) { loaded.push_back(n); });
    ASSERT_TRUE(engine::SceneLoader::load("EngineTestA"));
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "");
    engine::testing::LogCapture log;
    // The refused load is not queued either: after the frame EngineTestA is active and is the one
    // name in loaded.
    EXPECT_FALSE(engine::SceneLoader::load("EngineTestB")) << "one load at a time";
    EXPECT_TRUE(log.contains("still loading"));
    h.runFrame();
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "EngineTestA");
    EXPECT_NE(engine::World::instance().findByName("InA"), nullptr);
    EXPECT_FALSE(engine::SceneLoader::load("NoSuchScene"));
    EXPECT_TRUE(log.contains("not registered"));
    // The callback refers to the local vector, so it must be gone before the test returns.
    engine::SceneLoader::sceneLoaded().unsubscribe(id);
    EXPECT_EQ(loaded, (std::vector<std::string>{"EngineTestA"}));
}

TEST(SceneLoader, AsynchronousLoadReportsProgressBeforeItIsDone) {
    Harness h;
    engine::SceneLoader::registerScene("EngineTestAsync", [](engine::Scene& s) { s.createRoot("Async"); });
    auto op = engine::SceneLoader::loadAsync("EngineTestAsync");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The limit of four frames turns a load that never finishes into a failure instead of a hang.
    for (int i = 0; i < 4 && !op->isDone(); ++i) {
        h.runFrame();
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    // With two samples or more, front() and back() are different frames: one midway, one finished.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_GT(progress.front(), 0.f);
    EXPECT_LT(progress.front(), 1.f);
    EXPECT_EQ(progress.back(), 1.f);
    EXPECT_EQ(engine::SceneLoader::activeSceneName(), "EngineTestAsync");
}
