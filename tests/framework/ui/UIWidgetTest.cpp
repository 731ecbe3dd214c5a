/*
 * Drives four interface widgets with scripted frames: a mover, a countdown, a gauge and a message
 * box. Each test builds its widget by hand under a fresh Harness, steps time in fixed amounts and
 * compares the state with what those amounts add up to. The message box test alone needs the
 * window scene, since it opens its box through the manager from the template registered below.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Clock.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "framework/ui/UIGauge.h"
#include "framework/ui/UIMessageBox.h"
#include "framework/ui/UIMoveTransform.h"
#include "framework/ui/UITimer.h"
#include "tests/framework/ui/UITestWindows.h"

using engine::Node;

namespace {

WM_TEMPLATE("UI/Window/TestMessageBox/TestMessageBox", [](engine::TemplateBuilder& b) {
    Node root = b.root("TestMessageBox").fullScreen();
    auto* box = root.add<TLib::UIMessageBox>();
    box->m_bg = root.child("Bg").rect({0.5f, 0.5f}, {10, 10}).entity();
    box->m_title = root.child("Title").rect({0.5f, 0.9f}, {400, 50}).add<engine::ui::Text>();
    box->m_body = root.child("Body").rect({0.5f, 0.7f}, {400, 50}).add<engine::ui::Text>();
    // Builds one button and returns its entity for the box to keep. The handler arrives as a
    // member pointer, which lets the centre and the left button share onOk.
    auto button = [&](const std::string& name, float x, void (TLib::UIMessageBox::*fn)()) {
        Node n = root.child(name).rect({x, 0.3f}, {200, 100});
        n.add<engine::ui::Image>();
        // The label ignores raycasts so that it does not take the press meant for the button's own
        // image.
        n.child("Label").add<engine::ui::Text>()->setRaycastTarget(false);
        // Captured by value: box and fn are locals of the template function and are gone by the
        // time of a click.
        n.add<engine::ui::Button>()->onClick([r = engine::Ref<TLib::UIMessageBox>(box), fn] {
            if (r) (r.get()->*fn)();
        });
        return n.entity();
    };
    box->m_okCenter = button("OkCenter", 0.5f, &TLib::UIMessageBox::onOk);
    box->m_ok = button("Ok", 0.3f, &TLib::UIMessageBox::onOk);
    box->m_cancel = button("Cancel", 0.7f, &TLib::UIMessageBox::onCancel);
});

}  // namespace

TEST(UIMoveTransform, LoopRestartsFromTheFirstMarkerAndToggleGoesBack) {
    engine::testing::Harness h;
    engine::Entity* root = engine::Entity::create("Root");
    auto* mover = root->addComponent<TLib::UIMoveTransform>();
    mover->m_target = root->createChild("Target");
    mover->m_from = root->createChild("From");
    mover->m_to = root->createChild("To");
    mover->m_to->transform()->setPosition({10, 0, 0});
    mover->m_moveTime = 0.5f;
    int arrivals = 0;
    float minAfterArrival = 100.f;
    mover->play(true, [&] { ++arrivals; });
    // 70 frames of 0.02 s make 1.4 s, enough for two moves of 0.5 s and part of a third.
    for (int i = 0; i < 70; ++i) {
        h.runFrame(0.02f);
        // Sampled only after an arrival, because the first run starts near From anyway and would
        // satisfy the check by itself.
        if (arrivals > 0) minAfterArrival = std::min(minAfterArrival, mover->target()->transform()->position().x);
    }
    EXPECT_GE(arrivals, 2);
    EXPECT_LT(minAfterArrival, 1.f);  // started again near From, not bouncing back from To
    mover->setToPosition();
    EXPECT_TRUE(mover->isToPosition());
    bool back = false;
    mover->toggle([&] { back = true; });
    // 0.8 s of frames, longer than the 0.5 s the way back takes.
    h.runFrames(40, 0.02f);
    EXPECT_TRUE(back);
    EXPECT_TRUE(mover->isFromPosition());
    EXPECT_FALSE(mover->isMoving());
}

TEST(UITimer, CountsDownInWholeSecondsAndShowsTheEmptyTextAtTheEnd) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("Timer");
    auto* timer = e->addComponent<TLib::UITimer>();
    auto* text = e->createChild("T")->addComponent<engine::ui::Text>();
    timer->m_time = text;
    timer->m_emptyTime = "--";
    int done = 0;
    const engine::DateTime target = h.now().add(engine::TimeSpan::fromMilliseconds(75900));
    timer->initialize(target.toString(), [&] { ++done; });
    // 75.9 s shows as 75 whole seconds, 1:15; rounding would have given "01:16".
    EXPECT_EQ(text->text(), "01:15");
    // 4500 frames of 1/60 s take 75 s and leave 0.9 s, so the text has already changed while the
    // callback is still waiting.
    h.runFrames(60 * 75, 1.0f / 60);
    EXPECT_EQ(text->text(), "--");  // under one second left
    EXPECT_EQ(done, 0);
    h.runFrames(60, 1.0f / 60);
    EXPECT_EQ(done, 1);

    // A target five seconds in the past calls back inside initialize, with no frame run in
    // between.
    timer->initialize(h.now().add(engine::TimeSpan::fromSeconds(-5)).toString(), [&] { ++done; });
    EXPECT_EQ(done, 2);
    timer->initialize("", [&] { ++done; });
    EXPECT_EQ(done, 3);
    // 3725 s is 62 * 60 + 5; minutes are not carried over into hours.
    EXPECT_EQ(timer->timeToString(3725), "62:05");
}

TEST(UIGauge, AnimatedFillReachesItsValueOnGameTimeAndStops) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("Gauge");
    auto* image = e->addComponent<engine::ui::Image>();
    auto* gauge = e->addComponent<TLib::UIGauge>();
    gauge->setFillAmount(0.f, false, 0.f);
    // Leaves a frame time of 0.1 s behind, which the first step of the animated call uses at once.
    h.runFrame(0.1f);
    gauge->setFillAmount(0.5f, true, 1.f);
    EXPECT_NEAR(image->fillAmount(), 0.1f, 1e-6);  // the first step at once
    h.runFrames(3, 0.1f);
    // 0.1 from the immediate step plus three frames of 0.1. The last argument thus acts as a speed
    // of 1 per second, not as a duration, which would have given steps of 0.05.
    EXPECT_NEAR(gauge->getFillAmount(), 0.4f, 1e-5);
    // Unclamped, five more steps would reach 0.9; the fill has to stop at 0.5.
    h.runFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(gauge->getFillAmount(), 0.5f);
}

TEST(UIMessageBox, OkCancelShowsTwoButtonsAndTheCallbackRunsAfterTheClose) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    auto d = std::make_shared<TLib::UIMessageBoxCreateData>();
    d->title = "Title";
    d->body = "Body";
    d->type = TLib::UIMessageBox::eType::OkCancel;
    bool cancelled = false, closedFirst = false;
    d->cancelCallback = [&] {
        cancelled = true;
        // Asked from inside the callback, so it records whether the manager had already dropped
        // the window at that moment.
        closedFirst = !m->existWindow("TestMessageBox");
    };
    auto* box = m->openWindow<TLib::UIMessageBox>("UI/Window/TestMessageBox/TestMessageBox", d);
    ASSERT_NE(box, nullptr);
    box->setOk("Yes");
    h.runFrame();
    EXPECT_FALSE(box->m_okCenter->activeSelf());
    EXPECT_TRUE(box->m_ok->activeSelf());
    EXPECT_TRUE(box->m_cancel->activeSelf());
    EXPECT_EQ(box->m_title->text(), "Title");
    EXPECT_EQ(box->m_ok->find("Label")->getComponent<engine::ui::Text>()->text(), "Yes");
    ASSERT_TRUE(h.tap("RootCanvas/TestMessageBox/Cancel"));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(closedFirst);
}
