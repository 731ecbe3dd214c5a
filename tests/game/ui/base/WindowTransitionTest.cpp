// The eight window transitions: their alpha and scale paths, durations and
// eases on unscaled time, the canvas group they add, and a fade cut by
// another that goes idle without calling back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UINode.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/UIGameWindowEvent.h"

namespace {

// Runs transition components against a small hand-built window and steps frames to compare alpha
// and scale with expected values. makeTarget() builds the canvas, the window and its panel, and a
// Case supplies the component to add, through of(), with its start, end and duration. An event is
// added to the root, started with run() on an entity, and from then on moved along by the harness
// frames. Alpha is read from the canvas group of the entity passed to run(), scale from the
// window's panel. The harness must exist before the target is built.
struct Target {
    engine::Entity* root = nullptr;
    UIGameWindow* window = nullptr;
    engine::ui::RectTransform* panel = nullptr;
};

Target makeTarget() {
    engine::Node canvas(engine::Entity::create("Canvas"));
    canvas.fullScreen().add<engine::ui::Canvas>();
    engine::Node root = canvas.child("Window").fullScreen();
    // The root stays inactive while the window's fields are filled in, so whatever runs on
    // activation finds the block, panel and screen block already set.
    root->setActive(false);
    Target t;
    t.root = root.entity();
    t.window = root.add<UIGameWindow>();
    t.window->m_windowBlock = root.child("Block").fullScreen().add<UIWindowBlock>();
    engine::Node panel = root.child("Panel").rect({0.5f, 0.5f}, {400, 300});
    t.panel = panel->transformAs<engine::ui::RectTransform>();
    t.window->m_windowTransform = t.panel;
    t.window->m_screenBlock = root.child("ScreenBlock").fullScreen().entity();
    root->setActive(true);
    return t;
}

// The scales flag decides both where the event runs and what is checked: true runs it on the
// window root and compares the panel's scale, false runs it on a bare child and checks the halfway
// alpha.
struct Case {
    const char* name;
    std::function<UIGameWindowEvent*(engine::Entity*)> make;
    float startAlpha, endAlpha, duration;
    engine::Vector3 startScale, endScale;
    bool scales;
};

// Fixes the component type at compile time, so cases of different types fit in one array behind
// the same signature.
template <class E>
std::function<UIGameWindowEvent*(engine::Entity*)> of() {
    return [](engine::Entity* e) -> UIGameWindowEvent* { return e->addComponent<E>(); };
}

}  // namespace

TEST(WindowTransition, EachRunsItsPathOnUnscaledTimeAndCallsBackOnce) {
    const engine::Vector3 one{1, 1, 1};
    const Case cases[] = {
        {"fade in", of<UIFadeInWindowEvent>(), 0, 1, 0.3f, one, one, false},
        {"fade out", of<UIFadeOutWindowEvent>(), 1, 0, 0.3f, one, one, false},
        {"fade in previous", of<UIFadeInPrevWindowEvent>(), 0, 1, 0.28f, one, one, false},
        {"fade out previous", of<UIFadeOutPrevWindowEvent>(), 1, 0, 0.28f, one, one, false},
        {"scale up", of<UIScaleUpWindowEvent>(), 0, 1, 0.15f, {0.7f, 0.7f, 0.7f}, one, true},
        {"scale down", of<UIScaleDownWindowEvent>(), 1, 0, 0.15f, one, {0.7f, 0.7f, 0.7f}, true},
        {"scale up y", of<UIScaleUpYWindowEvent>(), 0, 1, 0.15f, {1, 0.7f, 1}, one, true},
        {"scale down y", of<UIScaleDownYWindowEvent>(), 1, 0, 0.15f, one, {1, 0.7f, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        Target t = makeTarget();
        // The target has no canvas group of its own beyond the window's; a bare child gets one.
        engine::Entity* bare = t.root->createChild("Bare");
        UIGameWindowEvent* event = c.make(t.root);
        engine::Time::setTimeScale(0);  // transitions play while game time is stopped
        int calls = 0;
        // No frame passes between run() and the checks that follow, so the start values must be
        // applied by run() itself; otherwise a window could flash at its old alpha for a frame.
        event->run(c.scales ? t.root : bare, [&] { ++calls; });
        auto* group = (c.scales ? t.root : bare)->getComponent<engine::ui::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(event->isRun());
        EXPECT_FLOAT_EQ(group->alpha(), c.startAlpha);
        if (c.scales) {
            EXPECT_EQ(t.panel->localScale(), c.startScale);
        }
        // Halfway through a fade the alpha is halfway: linear.
        const int frames = static_cast<int>(c.duration * 60.f + 0.5f);
        h.runFrames(frames / 2);
        if (!c.scales) {
            // The halved frame count is a whole number, so the expected alpha uses the frames
            // really run: for 17 frames that is 8, and 8 / 60 / 0.28 is about 0.476 rather than
            // 0.5. One frame of a 0.3 s fade moves alpha by about 0.056, so the tolerance of 0.02
            // catches a fade that is one frame off.
            const float expected = c.startAlpha + (c.endAlpha - c.startAlpha) * (frames / 2) / 60.f / c.duration;
            EXPECT_NEAR(group->alpha(), expected, 0.02f);
        }
        EXPECT_EQ(calls, 0);
        // One frame more than the duration needs, so rounding in the summed frame times cannot
        // leave the transition just short of its end.
        h.runFrames(frames - frames / 2 + 1);
        EXPECT_FLOAT_EQ(group->alpha(), c.endAlpha);
        if (c.scales) {
            EXPECT_NEAR(t.panel->localScale().x, c.endScale.x, 1e-5f);
            EXPECT_NEAR(t.panel->localScale().y, c.endScale.y, 1e-5f);
        }
        EXPECT_FALSE(event->isRun());
        EXPECT_EQ(calls, 1);
        // Half a second past the end, to catch a finished event that would call back again.
        h.runFrames(30);
        EXPECT_EQ(calls, 1);
        // The time scale is set through a static call, so it is put back before the next case
        // starts.
        engine::Time::setTimeScale(1);
    }
}

TEST(WindowTransition, AFadeCutByAnotherGoesIdleWithoutCallingBack) {
    engine::testing::Harness h;
    Target t = makeTarget();
    auto* fadeIn = t.root->addComponent<UIFadeInWindowEvent>();
    auto* fadeOut = t.root->addComponent<UIFadeOutPrevWindowEvent>();
    int inCalls = 0, outCalls = 0;
    fadeIn->run(t.root, [&] { ++inCalls; });
    h.runFrames(6);
    // Six frames are 0.1 s of a 0.3 s fade, so alpha stands near a third. That is far enough from
    // 1 to show below that the second fade jumps to its own start.
    const float cutAt = t.root->getComponent<engine::ui::CanvasGroup>()->alpha();
    EXPECT_GT(cutAt, 0.f);
    fadeOut->run(t.root, [&] { ++outCalls; });
    // The new fade starts from its own start value, not where the cut one stood.
    EXPECT_FLOAT_EQ(t.root->getComponent<engine::ui::CanvasGroup>()->alpha(), 1.f);
    // Updated by hand, with no frame in between, so the cut fade has to notice at once that it
    // lost the shared canvas group.
    fadeIn->updateEvent();
    EXPECT_FALSE(fadeIn->isRun());
    // 30 frames outlast both fades, so a late callback from the cut one would be counted by now.
    h.runFrames(30);
    EXPECT_EQ(inCalls, 0);
    EXPECT_EQ(outCalls, 1);
    EXPECT_FALSE(fadeOut->isRun());
}
