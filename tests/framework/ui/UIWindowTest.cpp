/*
 * Pins down how windows open, hide and close under the manager, and how their animation events
 * report back. The close tests empty the journal, do one thing, then compare the whole string, so
 * an extra, missing or reordered entry fails them. Frames are run by hand, which separates what
 * happens inside a call from what waits for a later frame. The event tests use a bare window with
 * its event table exposed and need no manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "framework/ui/UIAlphaEvent.h"
#include "framework/ui/UIScaleEvent.h"
#include "tests/framework/ui/UITestWindows.h"

using uitest::closeData;
using uitest::takeJournal;
using uitest::TestWindow;

namespace {
const std::string kA = "UI/Window/TestA/TestA";
const std::string kB = "UI/Window/TestB/TestB";
const std::string kKeep = "UI/Window/TestKeep/TestKeep";

// Joins the manager's navigation list in its own order, which has the newest window first: opening
// TestA and then TestB gives "TestB,TestA".
std::string nav(uitest::TestUIManager* m) {
    std::string out;
    for (auto& n : m->navigation()) out += (out.empty() ? "" : ",") + n;
    return out;
}

// A window whose close goes through its own override, as the game's do.
class TransitionWindow : public TestWindow {
public:
    using TLib::UIWindow::onClose;
    // Journals the delay before passing on, which shows both that the override was reached and
    // with what value. std::to_string writes six decimals, so a delay of 0 reads "0.000000".
    void onClose(TLib::Action closeCallback, float delay) override {
        uitest::journal().push_back("onClose " + entity()->name() + " " + std::to_string(delay));
        TestWindow::onClose(std::move(closeCallback), delay);
    }
};

WM_TEMPLATE("UI/Window/TestTransition/TestTransition",
            [](engine::TemplateBuilder& b) { b.root("TestTransition").fullScreen().add<TransitionWindow>(); });
const std::string kTransition = "UI/Window/TestTransition/TestTransition";

// A window that exposes its event table to the test.
class EventWindow : public TLib::UIWindow {
public:
    using TLib::UIWindow::addEvent;
    using TLib::UIWindow::runEvent;
};
}  // namespace

TEST(UIWindow, CloseCallbacksRunOnceAfterDisposalInTheOrderAdded) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    m->openWindow<TestWindow>(kA, closeData("TestA", false));
    TestWindow* b = m->openWindow<TestWindow>(kB, closeData("TestB", false));
    takeJournal();
    b->onClose([] { uitest::journal().push_back("extra"); }, 0.f);
    // Read before any frame runs, so a close without delay completes inside the call. The create
    // data's callback comes before the one passed to onClose, and TestA is activated before
    // either.
    EXPECT_EQ(takeJournal(), "dispose TestB|active TestA 1|close TestB|extra");
    // Further frames must add nothing, which catches a callback that is kept and run again.
    h.runFrames(3);
    EXPECT_EQ(takeJournal(), "");
}

TEST(UIWindow, DelayedCloseWaitsGameTimeAndIgnoresASecondDelay) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    TestWindow* a = m->openWindow<TestWindow>(kA, closeData("TestA", false));
    takeJournal();
    a->onClose([] { uitest::journal().push_back("first"); }, 0.5f);
    // The second call neither shortens the wait to 0.1 s nor adds its callback: "second" is absent
    // from the final journal.
    a->onClose([] { uitest::journal().push_back("second"); }, 0.1f);
    EXPECT_TRUE(a->isClosePending());
    engine::Time::setTimeScale(0.f);
    h.runFrames(60);
    EXPECT_EQ(takeJournal(), "");  // frozen with game time
    engine::Time::setTimeScale(1.f);
    // The 0.5 s delay has not run out after 29 frames of running time but has after 31; the frames
    // spent at time scale 0 count for nothing.
    h.runFrames(29);
    EXPECT_EQ(takeJournal(), "");
    h.runFrames(2);
    EXPECT_EQ(takeJournal(), "dispose TestA|close TestA|first");
    EXPECT_TRUE(m->navigation().empty());
}

// A window over the closing one hides it through setActive; the close still
// happens, with its callback, on the next frame and outside the manager's push.
TEST(UIWindow, SetActiveDuringDelayedCloseDefersTheCloseAndKeepsItsCallback) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    TestWindow* a = m->openWindow<TestWindow>(kA, closeData("TestA", false));
    h.runFrame();
    a->onClose([] { uitest::journal().push_back("delayed"); }, 1.0f);
    takeJournal();
    // The true in B's create data asks for the window below to be deactivated, and that is what
    // reaches A while its close is pending.
    TestWindow* b = m->openWindow<TestWindow>(kB, closeData("TestB", true));
    ASSERT_NE(b, nullptr);
    // Inside the push: A is hidden, nothing closed yet, B registered over it.
    EXPECT_EQ(takeJournal(), "active TestA 0|init TestB");
    EXPECT_EQ(nav(m), "TestB,TestA");
    EXPECT_FALSE(a->entity()->activeSelf());
    h.runFrame();
    // One frame is enough although the delay was 1 s. TestB receives its activation between the
    // disposal of A and A's callbacks.
    EXPECT_EQ(takeJournal(), "dispose TestA|active TestB 1|close TestA|delayed");
    EXPECT_EQ(nav(m), "TestB");
    EXPECT_TRUE(b->entity()->activeSelf());
    h.runFrames(90);  // the cancelled delay never fires
    EXPECT_EQ(takeJournal(), "");
    EXPECT_TRUE(m->existWindow("TestB"));
}

TEST(UIWindow, DeferredDelayedCloseGoesThroughTheOverridableClose) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    TransitionWindow* a = m->openWindow<TransitionWindow>(kTransition, closeData("TestTransition", false));
    h.runFrame();
    a->onClose([] { uitest::journal().push_back("delayed"); }, 1.0f);
    m->openWindow<TestWindow>(kB, closeData("TestB", true));
    // Drops the entry of the direct call, "onClose TestTransition 1.000000", so the one found
    // after the next frame can only come from the deferred close.
    takeJournal();
    h.runFrame();
    EXPECT_EQ(takeJournal(),
              "onClose TestTransition 0.000000|dispose TestTransition|active TestB 1|close "
              "TestTransition|delayed");
}

TEST(UIWindow, DelayedCloseOfAnInactiveWindowLeavesNothingPending) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    TestWindow* a = m->openWindow<TestWindow>(kA, closeData("TestA", false));
    TestWindow* b = m->openWindow<TestWindow>(kB, closeData("TestB", true));  // hides A
    // The precondition of the whole test: A has to be hidden before its delayed close is asked
    // for.
    ASSERT_FALSE(a->entity()->activeInHierarchy());
    // On a hidden window the delayed close is dropped together with its callback, so "never" must
    // not show up in any later journal.
    a->onClose([] { uitest::journal().push_back("never"); }, 0.5f);
    EXPECT_FALSE(a->isClosePending());
    takeJournal();
    // A comes back when B closes, and stays: no stale close is brought forward.
    b->onClose();
    // Well past the 0.5 s asked for earlier, so a leftover timer would have closed A by now.
    h.runFrames(60);
    EXPECT_EQ(takeJournal(), "dispose TestB|active TestA 1|close TestB");
    EXPECT_EQ(nav(m), "TestA");
    // A later delayed close works as usual.
    a->onClose([] { uitest::journal().push_back("later"); }, 0.5f);
    EXPECT_TRUE(a->isClosePending());
    h.runFrames(40);
    EXPECT_EQ(takeJournal(), "dispose TestA|close TestA|later");
}

TEST(UIWindow, AlwaysActiveWindowIgnoresActivationAlsoWhenKeptAndDisposed) {
    engine::testing::Harness h;
    auto* m = uitest::makeUIScene();
    auto d = closeData("TestKeep", false);
    d->isAlwaysActive = true;
    d->isAlwaysOnMemory = true;
    TestWindow* keep = m->openWindow<TestWindow>(kKeep, d);
    // Opened with the flag that deactivates the window below, which an ordinary window would
    // answer by hiding.
    m->openWindow<TestWindow>(kA, closeData("TestA", true));
    EXPECT_TRUE(keep->entity()->activeSelf());
    m->closeAllWindow();
    h.runFrame();
    // The Ref tells whether the kept window still exists; the assertion stops the test before the
    // pointer is used if it does not.
    ASSERT_TRUE(engine::Ref<TestWindow>(keep));
    EXPECT_TRUE(keep->entity()->activeSelf());
}

TEST(UIWindow, WindowWithoutManagerOnlyRecordsItsCloseCallback) {
    engine::testing::Harness h;
    uitest::makeUIScene();
    // Instantiated straight from the template, so no manager knows this window and onClose neither
    // hides it nor runs the callback.
    engine::Entity* e = engine::instantiate(kA);
    auto* w = e->getComponent<TestWindow>();
    bool called = false;
    w->onClose([&] { called = true; }, 0.f);
    h.runFrame();
    EXPECT_FALSE(called);
    EXPECT_TRUE(e->activeSelf());
}

TEST(UIWindowEvent, OpenScaleGoesUpToTheZoomScaleThenBackAndCallsBackOnUnscaledTime) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("W");
    auto* w = e->addComponent<EventWindow>();
    auto* ev = e->addComponent<TLib::UIEvent::UIOpenScaleEvent>();
    w->addEvent("open", ev, {0.5f, 0.25f, 1.2f});
    engine::Entity* target = e->createChild("Target");
    int done = 0;
    // With game time stopped, the event can finish only if it runs on unscaled time.
    engine::Time::setTimeScale(0.f);
    w->runEvent("open", target, [&] { ++done; });
    EXPECT_TRUE(w->isRun());
    EXPECT_EQ(w->getRunEventName(), "open");
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 0.f);
    float peak = 0.f;
    // Ends at the callback, or after 120 frames so that an event that does not finish fails the
    // test instead of hanging it.
    for (int i = 0; i < 120 && !done; ++i) {
        h.runFrame(0.05f);
        peak = std::max(peak, target->transform()->localScale().x);
    }
    EXPECT_EQ(done, 1);
    // The peak is sampled once a frame, so the scale has to land on 1.2 in some frame without
    // overshooting it.
    EXPECT_FLOAT_EQ(peak, 1.2f);
    EXPECT_FLOAT_EQ(target->transform()->localScale().x, 1.f);
    EXPECT_FALSE(w->isRun("open"));
    // The time scale is set through a static call, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1.f);
}

TEST(UIWindowEvent, AlphaFadeEndsOnItsTargetAndInactiveWindowCallsBackAtOnce) {
    engine::testing::Harness h;
    engine::Entity* e = engine::Entity::create("W");
    auto* w = e->addComponent<EventWindow>();
    auto* group = w->canvasGroup();
    auto* ev = e->addComponent<TLib::UIEvent::UIAlphaEvent>();
    w->addEvent("fade", ev, {group, 0.f, 1.f, 0.2f});
    EXPECT_TRUE(w->containEvent("fade"));
    int done = 0;
    w->runEvent("fade", e, [&] { ++done; });
    // The start value is applied inside runEvent, before a frame has run.
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // Six frames of 0.05 s make 0.3 s, past the 0.2 given to the event.
    h.runFrames(6, 0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);

    w->runEvent("", e, [&] { ++done; });
    EXPECT_EQ(done, 1);  // an empty key does nothing at all
    // An unregistered key has nothing to play but still calls back at once, so a caller waiting on
    // the event is not left hanging.
    w->runEvent("unknown", e, [&] { ++done; });
    EXPECT_EQ(done, 2);
    e->setActive(false);
    w->runEvent("fade", e, [&] { ++done; });
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(ev->isRun());

    // Capturing starts before addEvent because the arguments are checked, and the message logged,
    // at registration.
    engine::testing::LogCapture cap;
    auto* bad = e->addComponent<TLib::UIEvent::UIAlphaEvent>();
    w->addEvent("bad", bad, {0.f, 1.f});
    EXPECT_TRUE(cap.contains("invalid alpha event args length 2"));
}
