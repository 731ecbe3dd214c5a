/*
 * Drives loading screens through their whole life: start, show, run the container's steps, hide,
 * call back and free the name. LoadingFixture owns the harness and a manager, and data() builds
 * the input whose callback counts completions. TestLoadingScreen records progress and logs both
 * ends of its hide, so g_log gives the exact order of "hide", "hidden" and "done". ManualStep
 * hands its callback to the test, which can then report early, late or as failed. Frames must be
 * run between the calls, since showing, stepping and hiding are spread over them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UINode.h"
#include "framework/ui/UILoading.h"
#include "framework/ui/UILoadingManager.h"

using namespace TLib::Loading;

namespace {

// Shared by the screens and the done callbacks; the fixture clears it so that entries don't leak
// from one test into the next.
std::vector<std::string> g_log;

class TestLoadingScreen : public UILoading {
public:
    std::vector<float> progresses;

protected:
    void setProgress(float p) override { progresses.push_back(p); }
    engine::Routine coHide() override {
        g_log.push_back("hide");
        // The three-frame wait keeps a hide open long enough for a test to call forceDone between
        // "hide" and "hidden".
        for (int i = 0; i < 3; ++i) co_await engine::nextFrame();
        g_log.push_back("hidden");
    }
};

class TestLoadingManager : public UILoadingManager<TestLoadingManager> {};

class FolderLoadingManager : public UILoadingManager<FolderLoadingManager> {
public:
    std::string getPath() const override { return "UI/UILoading"; }
};

// A step that reports only when the test says so.
struct ManualStep : LoadingItem {
    // Holds an empty callback until run() is called, so testing *slot tells whether the step has
    // started.
    std::shared_ptr<ProgressCallback> slot = std::make_shared<ProgressCallback>();
    void run(ProgressCallback cb) override { *slot = std::move(cb); }
};

WM_TEMPLATE("TestLoading",
            [](engine::TemplateBuilder& b) { b.root("TestLoading").fullScreen().add<TestLoadingScreen>(); });
WM_TEMPLATE("UI/UILoading/TestLoading",
            [](engine::TemplateBuilder& b) { b.root("TestLoadingInFolder").fullScreen().add<TestLoadingScreen>(); });

template <class M>
M* makeManager() {
    engine::Entity* canvas = engine::Entity::create("LoadingCanvas");
    engine::Node(canvas).fullScreen();
    auto* c = canvas->addComponent<engine::ui::Canvas>();
    engine::Entity* e = engine::Entity::create("Loading");
    // The manager is kept inactive until its canvas is set, so it doesn't become active without
    // one.
    e->setActive(false);
    auto* m = e->addComponent<M>();
    m->setCanvas(c);
    e->setActive(true);
    return m;
}

struct LoadingFixture {
    engine::testing::Harness h;
    TestLoadingManager* m = nullptr;
    int done = 0;
    LoadingFixture() {
        g_log.clear();
        m = makeManager<TestLoadingManager>();
    }
    // The callback captures the fixture, so the fixture must outlive any screen started with this
    // data.
    std::shared_ptr<UILoadingCreateData> data(bool allowHide = true) {
        auto d = std::make_shared<UILoadingCreateData>();
        d->allowHide = allowHide;
        d->doneCallback = [this] {
            ++done;
            g_log.push_back("done");
        };
        return d;
    }
};

}  // namespace

TEST(UILoading, ThreeStepsReportProgressUpToOneThenHideAndFreeTheName) {
    LoadingFixture f;
    auto d = f.data();
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) d->container->add(std::make_shared<LoadingItemAction>([&ran, i] { ran.push_back(i); }));
    TestLoadingScreen* s = f.m->start<TestLoadingScreen>("TestLoading", d);
    ASSERT_NE(s, nullptr);
    engine::Ref<TestLoadingScreen> ref(s);
    EXPECT_EQ(s->entity()->parent()->name(), "LoadingCanvas");
    EXPECT_TRUE(f.m->contains("TestLoading"));
    EXPECT_TRUE(ran.empty());  // shown first: the base show waits a frame
    f.h.runFrame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    // Each finished step reports its share of the total, (i + 1) / 3. All three ran within the
    // same frame, since a step that completes at once doesn't cost one.
    EXPECT_EQ(s->progresses, (std::vector<float>{1.f / 3, 2.f / 3, 1.f}));
    EXPECT_FLOAT_EQ(s->progress(), 1.f);
    // Five frames cover the three-frame hide and the clean-up after it. "done" comes last, so the
    // callback sees a screen that is already hidden.
    f.h.runFrames(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide", "hidden", "done"}));
    EXPECT_FALSE(f.m->contains("TestLoading"));
    EXPECT_EQ(f.m->loadingCount(), 0);
    EXPECT_FALSE(ref);
    // The name is free again.
    EXPECT_NE(f.m->start<TestLoadingScreen>("TestLoading", f.data()), nullptr);
}

TEST(UILoading, ScreenThatMayNotHideWaitsForForceDone) {
    LoadingFixture f;
    auto d = f.data(false);
    d->container->add(std::make_shared<LoadingItemAction>([] {}));
    f.m->start<TestLoadingScreen>("TestLoading", d);
    // All steps are finished long before 120 frames are over; with allowHide false the screen must
    // still be up and the callback not yet made.
    f.h.runFrames(120);
    EXPECT_TRUE(f.m->contains("TestLoading"));
    EXPECT_EQ(f.done, 0);
    EXPECT_TRUE(g_log.empty());
    f.m->forceDone("TestLoading", false);
    f.h.runFrames(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide", "hidden", "done"}));
    EXPECT_FALSE(f.m->contains("TestLoading"));
}

TEST(UILoading, ForceDoneDuringAStepStopsItHidesAndCallsBackOnce) {
    LoadingFixture f;
    auto d = f.data();
    int after = 0;
    // Returns 0.5 on every call, so the step never completes and the one after it must not start.
    d->container->add(std::make_shared<LoadingItemFunc>([] { return 0.5f; }));
    d->container->add(std::make_shared<LoadingItemAction>([&] { ++after; }));
    auto* s = f.m->start<TestLoadingScreen>("TestLoading", d);
    f.h.runFrames(30);
    EXPECT_TRUE(s->progresses.empty());  // held on the step that never reaches 1
    f.m->forceDone("TestLoading", false);
    f.h.runFrames(10);
    // Forcing the end abandons the remaining steps instead of running them to completion.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(f.done, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide", "hidden", "done"}));
    EXPECT_FALSE(f.m->contains("TestLoading"));
}

TEST(UILoading, SecondForceDoneRestartsTheForcedHideButOwnHideIgnoresIt) {
    LoadingFixture f;
    auto d = f.data(false);
    f.m->start<TestLoadingScreen>("TestLoading", d);
    f.h.runFrames(3);
    f.m->forceDone("TestLoading", false);
    f.h.runFrame();
    f.m->forceDone("TestLoading", false);
    f.h.runFrames(10);
    // The first forced hide was cut off during its wait, so it logs "hide" without "hidden". The
    // second runs through, and the callback still comes once.
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide", "hide", "hidden", "done"}));
    EXPECT_EQ(f.done, 1);

    // A screen in its own hide: forceDone changes nothing.
    g_log.clear();
    f.done = 0;
    auto* s = f.m->start<TestLoadingScreen>("TestLoading", f.data());
    engine::Ref<TestLoadingScreen> ref(s);
    // The first frame passes the show and the empty container, and the hide is then under way but
    // still inside its three-frame wait.
    f.h.runFrames(2);
    ASSERT_EQ(g_log, (std::vector<std::string>{"hide"}));
    // Even an immediate forceDone is ignored here: the screen lives on, and the running hide makes
    // the one callback itself.
    f.m->forceDone("TestLoading", true);
    EXPECT_EQ(f.done, 0);
    EXPECT_TRUE(ref);
    f.h.runFrames(5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide", "hidden", "done"}));
}

TEST(UILoading, ImmediateForceDoneCallsBackAtOnceWithoutHiding) {
    LoadingFixture f;
    auto d = f.data();
    auto step = std::make_shared<ManualStep>();
    d->container->add(step);
    auto* s = f.m->start<TestLoadingScreen>("TestLoading", d);
    engine::Ref<TestLoadingScreen> ref(s);
    f.h.runFrames(2);
    // Confirms that the step is running and waiting, so the forced end really interrupts it.
    ASSERT_TRUE(*step->slot);
    f.m->forceDone("TestLoading", true);
    // No frame has run since forceDone, so the callback and the release of the name happen inside
    // that call. The screen object is checked only after the next frame.
    EXPECT_EQ(f.done, 1);
    EXPECT_FALSE(f.m->contains("TestLoading"));
    f.h.runFrame();
    EXPECT_FALSE(ref);
    // The step completes after the screen has gone: nothing is touched.
    (*step->slot)(1.f);
    f.h.runFrames(3);
    // Neither "hide" nor a second "done" may appear, even though the step reported completion
    // afterwards.
    EXPECT_EQ(g_log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(f.done, 1);
}

TEST(UILoading, ScreenDisposedByItsOwnStepRunsNoFurtherStep) {
    LoadingFixture f;
    auto d = f.data();
    std::vector<int> ran;
    d->container->add(std::make_shared<LoadingItemAction>([&] {
        ran.push_back(0);
        // The screen is disposed while its own step loop is still on the way, so the loop must
        // notice this on return and not go on to steps 1 and 2.
        f.m->forceDone("TestLoading", true);  // the screen goes inside its own step
    }));
    for (int i = 1; i < 3; ++i) d->container->add(std::make_shared<LoadingItemAction>([&ran, i] { ran.push_back(i); }));
    ASSERT_NE(f.m->start<TestLoadingScreen>("TestLoading", d), nullptr);
    f.h.runFrames(4);
    EXPECT_EQ(ran, (std::vector<int>{0}));
    EXPECT_EQ(f.done, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"done"}));
}

TEST(UILoading, FailedStepEndsWithoutProgressAndTheScreenStillHides) {
    LoadingFixture f;
    auto d = f.data();
    auto failing = std::make_shared<ManualStep>();
    d->container->add(failing);
    std::vector<int> ran;
    d->container->add(std::make_shared<LoadingItemAction>([&ran] { ran.push_back(1); }));
    auto* s = f.m->start<TestLoadingScreen>("TestLoading", d);
    f.h.runFrames(2);
    ASSERT_TRUE(*failing->slot);
    (*failing->slot)(-1.f);  // a refused scene load says so
    f.h.runFrames(2);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    // The failed first step adds no entry, but the second still reports by its position: 2 / 2 =
    // 1. A failure therefore doesn't keep the bar from filling.
    EXPECT_EQ(s->progresses, (std::vector<float>{1.f}));  // only the step that finished counts
    f.h.runFrames(6);
    EXPECT_EQ(f.done, 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide", "hidden", "done"}));
}

TEST(UILoading, ForceDoneRightAfterStartAndLateReportsOfAnAbandonedStep) {
    LoadingFixture f;
    auto d = f.data();
    auto step = std::make_shared<ManualStep>();
    d->container->add(step);
    auto* s = f.m->start<TestLoadingScreen>("TestLoading", d);
    // No frame has run since start, so this hits the screen before its first step. It must cancel
    // the steps, yet still hide and call back.
    f.m->forceDone("TestLoading", false);  // still showing
    f.h.runFrame();
    EXPECT_FALSE(*step->slot);  // the step never ran
    f.h.runFrames(5);
    EXPECT_EQ(f.done, 1);

    // forceDone during a step, then the step reports while the forced hide runs.
    auto d2 = f.data();
    auto step2 = std::make_shared<ManualStep>();
    d2->container->add(step2);
    s = f.m->start<TestLoadingScreen>("TestLoading", d2);
    f.h.runFrames(2);
    f.m->forceDone("TestLoading", false);
    (*step2->slot)(1.f);
    // The step was abandoned by forceDone, so its late 1 must not move the progress of a screen
    // that is hiding.
    EXPECT_TRUE(s->progresses.empty());
    f.h.runFrames(5);
    EXPECT_EQ(f.done, 2);
}

TEST(UILoading, StartingANameThatRunsIsRefusedAndSaidSo) {
    LoadingFixture f;
    // allowHide is false so that the first screen still holds the name when the second start
    // comes.
    auto first = f.data(false);
    EXPECT_NE(f.m->start<TestLoadingScreen>("TestLoading", first), nullptr);
    engine::testing::LogCapture cap;
    bool secondDone = false;
    auto second = f.data();
    second->doneCallback = [&] { secondDone = true; };
    EXPECT_EQ(f.m->start<TestLoadingScreen>("TestLoading", second), nullptr);
    EXPECT_TRUE(cap.contains("UILoading TestLoading is already running"));
    EXPECT_EQ(f.m->loadingCount(), 1);
    f.h.runFrames(10);
    // A refused start must drop its data without calling back, or the caller would take the
    // loading for finished.
    EXPECT_FALSE(secondDone);

    EXPECT_EQ(f.m->start<TestLoadingScreen>("NoSuchScreen", f.data()), nullptr);
    EXPECT_TRUE(cap.contains("NoSuchScreen is not found"));
    // "Other" isn't in use, so this refusal is due to the null data alone.
    EXPECT_EQ(f.m->start<TestLoadingScreen>("Other", nullptr), nullptr);
    EXPECT_TRUE(cap.contains("UILoadingCreateData is null"));
}

TEST(UILoading, EmptyContainerHidesWithoutProgressAndFolderPathIsJoined) {
    LoadingFixture f;
    auto* s = f.m->start<TestLoadingScreen>("TestLoading", f.data());
    // With no steps the screen goes from showing straight to its three-frame hide, and six frames
    // are enough for both.
    f.h.runFrames(6);
    EXPECT_EQ(f.done, 1);
    (void)s;

    auto* folder = makeManager<FolderLoadingManager>();
    auto* fs = folder->start<TestLoadingScreen>("TestLoading", f.data());
    ASSERT_NE(fs, nullptr);
    // Both templates are requested by the same short name. The differing root name proves that the
    // manager put its folder in front, while the loading stays registered under the short name.
    EXPECT_EQ(fs->entity()->name(), "TestLoadingInFolder");
    EXPECT_TRUE(folder->contains("TestLoading"));
}

TEST(UILoading, ContainerChecksItsIndexAndFunctionStepNeedsACallback) {
    engine::testing::Harness h;
    engine::testing::LogCapture cap;
    LoadingContainer c;
    int calls = 0;
    c.add(std::make_shared<LoadingItemFunc>([&] {
        ++calls;
        return 1.f;
    }));
    c.add(nullptr);
    EXPECT_TRUE(cap.contains("item is null"));
    // The null item was logged and not stored, so indices still refer to real steps.
    EXPECT_EQ(c.itemCount(), 1);
    c.run(-1, [](float) {});
    EXPECT_TRUE(cap.contains("Invalid item index -1"));
    c.run(0, nullptr);
    // Without a callback the function isn't called at all, so its side effects don't happen
    // either.
    EXPECT_EQ(calls, 0);
    float got = 0;
    c.run(0, [&](float p) { got = p; });
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(got, 1.f);
}
