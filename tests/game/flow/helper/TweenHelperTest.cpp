/*
 * Runs fades, fills and moves frame by frame and compares the values part-way and at the end. A
 * frame lasts a sixtieth of a second by default, so 30 frames are half a second. Setting the
 * game's time scale to zero separates tweens on real time from those on game time. Further tests
 * replace a running fade and pass null targets.
 */
#include "game/flow/helper/TweenHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"

namespace {

// The harness is declared first because members are built in that order: it has to be running when
// the entity is made, and it is destroyed after it.
struct Panel {
    engine::testing::Harness h;
    engine::Entity* e = engine::Node(engine::Entity::create("Panel")).rect({0.5f, 0.5f}, {100, 100}).entity();
};

TEST(TweenHelper, ANewFadeStopsTheRunningOneWithoutItsEndCallback) {
    Panel p;
    std::vector<std::string> calls;
    TweenHelper::fadeCanvasGroup(
        p.e, 0.f, 1.f, 1.f, false, TweenHelper::Ease::Linear, [&] { calls.push_back("first start"); },
        [&] { calls.push_back("first end"); });
    auto* group = p.e->getComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added for the fade
    p.h.runFrames(30);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    TweenHelper::fadeCanvasGroup(group, 1.f, 0.f, 0.5f, false, TweenHelper::Ease::Linear, nullptr,
                                 [&] { calls.push_back("second end"); });
    EXPECT_EQ(group->alpha(), 1.f);  // the start value at once
    // A full second, past the end of the new fade and past the half second the first still had to
    // go, so "first end" would have shown up by now.
    p.h.runFrames(60);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first start", "second end"}));
}

TEST(TweenHelper, RealTimeTweensMoveWhileGameTimeIsStoppedAndGameTimeOnesWait) {
    Panel p;
    auto* image = p.e->addComponent<engine::ui::Image>();
    auto* text = p.e->createChild("Label")->addComponent<engine::ui::Text>();
    auto* rect = p.e->transformAs<engine::ui::RectTransform>();
    engine::Time::setTimeScale(0);
    // The last argument is a delay: nothing moves for half a second, then the fill takes another
    // half. The true before the easing selects real time.
    TweenHelper::fillAmount(image, 0.f, 1.f, 0.5f, true, TweenHelper::Ease::Linear, nullptr, nullptr, 0.5f);
    TweenHelper::moveRectTransform(p.e, {0, 0}, {100, 0}, 0.5f, true);
    TweenHelper::fadeTextColor(text, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.5f, false);
    EXPECT_EQ(image->fillAmount(), 0.f);
    // 29 / 60 = 0.483 s, by which the move without a delay has covered almost 97 of its 100 units.
    p.h.runFrames(29);  // just under half a second: the fill still waits for its delay
    EXPECT_EQ(image->fillAmount(), 0.f);
    EXPECT_GT(rect->anchoredPosition().x, 90.f);
    // Now 61 frames, or 1.017 s: just beyond delay plus duration.
    p.h.runFrames(32);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{100, 0}));
    EXPECT_EQ(image->fillAmount(), 1.f);
    EXPECT_EQ(text->color(), (engine::Color{1, 1, 1, 1}));  // game time: not moved
    engine::Time::setTimeScale(1);
    // 31 / 60 = 0.517 s of running game time covers the half second of the text fade.
    p.h.runFrames(31);
    EXPECT_EQ(text->color(), (engine::Color{0, 0, 0, 1}));

    TweenHelper::fadeImageColor(image, {1, 0, 0, 1}, {0, 0, 1, 1}, 1.f, false, TweenHelper::Ease::InQuad);
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
    p.h.runFrames(30);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25, so red has dropped from 1 to 0.75.
    EXPECT_NEAR(image->color().r, 0.75f, 0.03f);  // eased: a quarter of the way at half time
}

TEST(TweenHelper, AMissingTargetIsAnAssertionAndNothingElse) {
    Panel p;
    engine::testing::LogCapture log;
    // fadeCanvasGroup is called above with an entity and with a group, so a bare nullptr would not
    // say which one is meant.
    TweenHelper::fadeCanvasGroup(static_cast<engine::ui::CanvasGroup*>(nullptr), 0, 1, 1);
    TweenHelper::moveRectTransform(static_cast<engine::Entity*>(nullptr), {}, {}, 1);
    EXPECT_EQ(log.count("Assertion failed: target is null"), 2u);
    EXPECT_EQ(engine::tween::Tweens::count(), 0u);
}

}  // namespace
