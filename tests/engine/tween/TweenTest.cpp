/*
 * Drives tweens frame by frame through a Harness and checks the values they write and the
 * callbacks they run. A free function such as value or fade starts a tween, chained setters shape
 * it, and running frames moves it along. Running tweens are kept in a global list, which they
 * leave when they complete or are killed. Linear easing and steps of a quarter second keep most
 * expected values easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/world/Camera.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

using engine::Entity;
using namespace engine::tween;

namespace {

TEST(Tweens, KilledWithoutCompletingRunsNoCallbackAndStopsWhereItWas) {
    engine::testing::Harness h;
    Entity* e = Entity::create("Panel");
    auto* group = e->addComponent<engine::ui::CanvasGroup>();
    int steps = 0, completes = 0;
    fade(group, 0.f, 1.f)->setEase(Ease::Linear)->onStep([&] { ++steps; })->onComplete([&] { ++completes; });
    h.runFrames(15, 1.f / 60);
    // 15 frames of 1/60 s are a quarter of the one-second fade from 1 to 0.
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4);
    EXPECT_EQ(Tweens::kill(group), 1);
    // Remembered because the step count up to here doesn't matter, only that it stops growing.
    int stepsAtKill = steps;
    h.runFrames(60);
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-4);
    EXPECT_EQ(steps, stepsAtKill);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(Tweens::isTweening(group));

    // Asked to complete: the end value and one complete callback, at once.
    fade(group, 0.2f, 1.f)->onComplete([&] { ++completes; });
    // No frame has run since this fade began, so the end value and the callback can only come from
    // the kill itself.
    EXPECT_EQ(Tweens::kill(group, true), 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    EXPECT_EQ(completes, 1);
    h.runFrames(3);
    EXPECT_EQ(completes, 1);
}

struct YoyoCase {
    float at;
    float value;
};

TEST(Tweens, YoyoLoopValuesAtGivenTimes) {
    engine::testing::Harness h;
    float v = -1;
    int completes = 0;
    // The complete callback belongs to the whole tween and not to each loop, so three loops still
    // give one call.
    value(0.f, 10.f, 1.f, [&](float x) { v = x; })->setEase(Ease::Linear)->setLoops(3, LoopType::Yoyo)->onComplete([&] {
        ++completes;
    });
    // Out (0..1 s), back (1..2 s), out again (2..3 s); ends on the end value.
    const YoyoCase cases[] = {{0.25f, 2.5f}, {0.75f, 7.5f}, {1.25f, 7.5f}, {1.5f, 5.f},
                              {2.25f, 2.5f}, {2.75f, 7.5f}, {3.25f, 10.f}};
    float t = 0;
    for (const YoyoCase& c : cases) {
        // The small slack keeps float rounding from adding a frame too many. At 1.25 s the tween
        // is a quarter into its way back, so it shows 10 - 2.5 = 7.5.
        while (t < c.at - 1e-4f) {
            h.runFrame(0.25f);
            t += 0.25f;
        }
        EXPECT_NEAR(v, c.value, 1e-3) << "at " << c.at;
    }
    EXPECT_EQ(completes, 1);
}

TEST(Tweens, RestartLoopsJumpBackAndEvenYoyoEndsAtTheStart) {
    engine::testing::Harness h;
    float restart = -1, yoyo = -1;
    value(0.f, 8.f, 1.f, [&](float x) { restart = x; })->setEase(Ease::Linear)->setLoops(2);
    value(0.f, 8.f, 1.f, [&](float x) { yoyo = x; })->setEase(Ease::Linear)->setLoops(2, LoopType::Yoyo);
    h.runFrames(5, 0.25f);  // 1.25 s
    // 1.25 s is a quarter into the second loop: the restarting tween is at 8 * 0.25 = 2 again, the
    // yoyo has come down from 8 to 6.
    EXPECT_NEAR(restart, 2.f, 1e-4);
    EXPECT_NEAR(yoyo, 6.f, 1e-4);
    // Reaches 2.25 s, past the end of both. With an even number of loops the yoyo finishes on its
    // way back, at 0.
    h.runFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(restart, 8.f);
    EXPECT_FLOAT_EQ(yoyo, 0.f);
    EXPECT_EQ(Tweens::count(), 0u);
}

TEST(Tweens, UnscaledMovesAtTimeScaleZeroAndScaledDoesNot) {
    engine::testing::Harness h;
    engine::Time::setTimeScale(0.f);
    float scaled = 0, unscaled = 0;
    value(0.f, 1.f, 1.f, [&](float x) { scaled = x; })->setEase(Ease::Linear);
    value(0.f, 1.f, 1.f, [&](float x) { unscaled = x; })->setEase(Ease::Linear)->setUnscaled();
    h.runFrames(30, 1.f / 60);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
    engine::Time::setTimeScale(2.f);
    // A quarter second at double speed moves the scaled tween by 0.5 from 0, and the unscaled one
    // by 0.25 from 0.5.
    h.runFrames(15, 1.f / 60);
    EXPECT_NEAR(scaled, 0.5f, 1e-4);
    EXPECT_NEAR(unscaled, 0.75f, 1e-4);
}

TEST(Tweens, ZeroDurationWritesTheEndAtOnceAndCompletesOnTheNextUpdate) {
    engine::testing::Harness h;
    Entity* cam = Entity::create("Camera");
    auto* camera = cam->addComponent<engine::Camera>();
    std::vector<std::string> calls;
    // The callbacks are chained on after orthoSize has returned, by which time the value is
    // already written; that's why they are left to the next update.
    orthoSize(camera, 9.f, 0.f)->onStart([&] { calls.push_back("start"); })->onComplete([&] {
        calls.push_back("complete");
    });
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 9.f);
    EXPECT_TRUE(calls.empty());
    h.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST(Tweens, DelayStartValueAndDeathWithTheTarget) {
    engine::testing::Harness h;
    Entity* e = Entity::create("Mover");
    int completes = 0;
    // The handle is kept so the tween can still be asked about after its target is gone.
    auto t = moveLocal(e->transform(), {10, 0, 0}, 1.f);
    t->setEase(Ease::Linear)->setDelay(0.5f)->onComplete([&] { ++completes; });
    h.runFrame(0.25f);
    EXPECT_FALSE(t->isStarted());
    e->transform()->setLocalPosition({4, 0, 0});  // read when the delay ends
    h.runFrames(2, 0.25f);  // 0.25 s into the tween
    // 0.75 s have passed, of which the delay took 0.5 s. The start value is the 4 set during the
    // delay, so a quarter of the remaining 6 gives 5.5.
    EXPECT_NEAR(e->transform()->localPosition().x, 4 + 6 * 0.25f, 1e-4);
    engine::destroy(e);
    // Long enough for the tween to have finished had its target lived; it ends without a complete
    // callback.
    h.runFrames(10, 0.25f);
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(completes, 0);
}

TEST(Tweens, Int64ValuesKeepTheirRange) {
    engine::testing::Harness h;
    // Both ends are too large for a 32-bit integer. A quarter of the way from 5 to 9 billion is 6
    // billion, and it has to come out exactly.
    int64_t gold = 5'000'000'000;
    to([&] { return gold; }, [&](int64_t v) { gold = v; }, int64_t{9'000'000'000}, 1.f)->setEase(Ease::Linear);
    h.runFrame(0.25f);
    EXPECT_EQ(gold, 6'000'000'000);
    h.runFrames(3, 0.25f);
    EXPECT_EQ(gold, 9'000'000'000);
}

TEST(Tweens, EasesStartAtZeroAndEndAtOne) {
    // Relies on the enum values running without gaps up to InOutBounce; an ease added after that
    // one would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(evaluate(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_FLOAT_EQ(evaluate(static_cast<Ease>(e), 1.f), 1.f) << e;
    }
    // InQuad at half time is 0.5 * 0.5 = 0.25, and OutQuad is its mirror, 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(evaluate(Ease::OutBack, 0.7f), 1.f);  // overshoots
}

}  // namespace
