/*
 * Drives a TestUIManager through opens, closes and list moves, and compares what can be seen from
 * outside: the navigation list, the active windows, the dispose counts and the journal of window
 * events. NavFixture builds the scene and remembers windows by name, and its open and tapClose
 * helpers run a frame afterwards so that removals due at the end of the frame have happened before
 * anything is compared. The long table test runs its steps on one shared fixture, so a step
 * expects the state left by those before it and cannot be moved or dropped alone. The shorter
 * tests start from their own scene and cover one rule at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/framework/ui/UITestWindows.h"

using uitest::closeData;
using uitest::takeJournal;
using uitest::TestUIManager;
using uitest::TestWindow;

namespace {

// The last part of the path becomes the window's entity name, so opening this one lists "TestA".
const std::string kA = "UI/Window/TestA/TestA";
const std::string kB = "UI/Window/TestB/TestB";
const std::string kKeep = "UI/Window/TestKeep/TestKeep";

// Joins the list from front to back, and the front is the top window: "TestB,TestA" means B lies
// over A. An empty list gives an empty string.
std::string nav(TestUIManager* m) {
    std::string out;
    for (auto& n : m->navigation()) out += (out.empty() ? "" : ",") + n;
    return out;
}

// Keeps references to opened windows so that a step can tell a hidden window from a destroyed one.
// The map sorts by name, which fixes the order of the summary strings: TestA, TestA_3, TestB,
// TestKeep.
struct NavFixture {
    engine::testing::Harness h;
    TestUIManager* m = nullptr;
    std::map<std::string, engine::Ref<TestWindow>> seen;  // every window ever opened, by name

    NavFixture() {
        m = uitest::makeUIScene();
        h.runFrame();
    }
    TestWindow* open(const std::string& path, std::shared_ptr<TLib::UIWindowCreateData> data) {
        TestWindow* w = m->openWindow<TestWindow>(path, std::move(data));
        // A refused open returns null and leaves no entry. Reopening a live window writes the same
        // object under the same name, so the map does not grow.
        if (w) seen[w->entity()->name()] = w;
        h.runFrame();
        return w;
    }
    // Taps the close button of a window through the canvas.
    void tapClose(const std::string& name) {
        // ASSERT_TRUE returns from this helper alone, so after a failed tap the calling step still
        // goes on to its comparisons.
        ASSERT_TRUE(h.tap("RootCanvas/" + name + "/CloseButton"));
        h.runFrame();  // the removal at the end of the frame
    }
    // "name=1" for active, "name=0" for hidden, "name=x" for gone.
    std::string actives() {
        std::string out;
        // A reference tests false once its window is destroyed, so it has to be checked before the
        // entity is touched. Each entry ends in a space, and the expected strings need that
        // trailing space too.
        for (auto& [name, ref] : seen)
            out += name + "=" + (ref ? (ref->entity()->activeSelf() ? "1" : "0") : "x") + " ";
        return out;
    }
    std::string disposes() {
        std::string out;
        // The count is read from the live object, so the disposal of a destroyed window can be
        // seen in the journal but not here.
        for (auto& [name, ref] : seen) out += name + ":" + (ref ? std::to_string(ref->disposeCount) : "-") + " ";
        return out;
    }
};

// One action and the whole state expected after it. The strings are compared exactly, so a new
// window in the table changes the expected text of the later steps as well.
struct NavStep {
    std::string what;
    std::function<void(NavFixture&)> act;
    std::string nav;
    std::string actives;
    std::string disposes;  // "-" once the object is gone
    std::string journal;
};

}  // namespace

TEST(UIManagerNavigation, SequenceOfOpensAndClosesKeepsListWindowsAndCallbacksInStep) {
    NavFixture f;
    TestWindow* firstA = nullptr;
    TestWindow* keep = nullptr;
    // Builds new data for each open, as the kept window is opened twice in the table.
    auto keepData = [] {
        auto d = closeData("TestKeep");
        d->isAlwaysOnMemory = true;
        return d;
    };
    // firstA and keep are filled by early steps and compared in later ones through the captured
    // references, which is how the table proves that a reopen returns the same object.
    const std::vector<NavStep> steps = {
        {"open A", [&](NavFixture& x) { firstA = x.open(kA, closeData("TestA")); }, "TestA", "TestA=1 ", "TestA:0 ",
         "init TestA"},
        {"open A again: same object, not re-initialised, still shown",
         [&](NavFixture& x) { EXPECT_EQ(x.open(kA, closeData("TestA")), firstA); }, "TestA,TestA", "TestA=1 ",
         "TestA:0 ", "active TestA 1"},
        {"open B over A", [](NavFixture& x) { x.open(kB, closeData("TestB")); }, "TestB,TestA,TestA",
         "TestA=0 TestB=1 ", "TestA:0 TestB:0 ", "active TestA 0|init TestB"},
        {"open a kept window", [&](NavFixture& x) { keep = x.open(kKeep, keepData()); }, "TestKeep,TestB,TestA,TestA",
         "TestA=0 TestB=0 TestKeep=1 ", "TestA:0 TestB:0 TestKeep:0 ",
         "active TestB 0|init TestKeep|active TestKeep 1"},
        {"forced open: numbered after the three open windows",
         [](NavFixture& x) {
             // The list has four entries here but three distinct windows, and the copy gets number
             // 3, so the number follows the windows and not the list length. The label repeats
             // that name because the close callback writes it to the journal as "close TestA_3".
             auto d = closeData("TestA_3");
             d->forceInstantiate = true;
             x.open(kA, d);
         },
         "TestA_3,TestKeep,TestB,TestA,TestA", "TestA=0 TestA_3=1 TestB=0 TestKeep=0 ",
         "TestA:0 TestA_3:0 TestB:0 TestKeep:0 ", "active TestKeep 0|init TestA_3"},
        {"missing template: null, the list and the top window untouched",
         [](NavFixture& x) {
             // The capture must exist before the open, since both messages are logged during the
             // call.
             engine::testing::LogCapture cap;
             EXPECT_EQ(x.open("UI/Window/Missing/Missing", closeData("Missing")), nullptr);
             EXPECT_TRUE(cap.contains("Failed loadObject(), UI/Window/Missing/Missing is not found"));
             EXPECT_TRUE(cap.contains("Failed openWindow, UI/Window/Missing/Missing is not found"));
         },
         "TestA_3,TestKeep,TestB,TestA,TestA", "TestA=0 TestA_3=1 TestB=0 TestKeep=0 ",
         "TestA:0 TestA_3:0 TestB:0 TestKeep:0 ", ""},
        {"template without a window: refused the same way",
         [](NavFixture& x) { EXPECT_EQ(x.open("UI/Window/TestPlain/TestPlain", closeData("TestPlain")), nullptr); },
         "TestA_3,TestKeep,TestB,TestA,TestA", "TestA=0 TestA_3=1 TestB=0 TestKeep=0 ",
         "TestA:0 TestA_3:0 TestB:0 TestKeep:0 ", ""},
        {"tap close on the forced copy: disposed, kept window shown again, then its callback",
         [](NavFixture& x) { x.tapClose("TestA_3"); }, "TestKeep,TestB,TestA,TestA",
         "TestA=0 TestA_3=x TestB=0 TestKeep=1 ", "TestA:0 TestA_3:- TestB:0 TestKeep:0 ",
         "dispose TestA_3|active TestKeep 1|close TestA_3"},
        {"tap close on the kept window: hidden by its disposal, object kept",
         [](NavFixture& x) { x.tapClose("TestKeep"); }, "TestB,TestA,TestA", "TestA=0 TestA_3=x TestB=1 TestKeep=0 ",
         "TestA:0 TestA_3:- TestB:0 TestKeep:1 ", "dispose TestKeep|active TestKeep 0|active TestB 1|close TestKeep"},
        {"reopen the kept window: the same object, initialised and shown",
         [&](NavFixture& x) { EXPECT_EQ(x.open(kKeep, keepData()), keep); }, "TestKeep,TestB,TestA,TestA",
         "TestA=0 TestA_3=x TestB=0 TestKeep=1 ", "TestA:0 TestA_3:- TestB:0 TestKeep:1 ",
         "active TestB 0|init TestKeep|active TestKeep 1"},
        {"close B from below the top: disposed, the top re-activated",
         [](NavFixture& x) {
             // B is inactive under TestKeep and has no button that a tap could reach, so its close
             // is called directly.
             x.seen["TestB"]->onClose();
             x.h.runFrame();
         },
         "TestKeep,TestA,TestA", "TestA=0 TestA_3=x TestB=x TestKeep=1 ", "TestA:0 TestA_3:- TestB:- TestKeep:1 ",
         "dispose TestB|active TestKeep 1|close TestB"},
        {"tap close on the kept window again", [](NavFixture& x) { x.tapClose("TestKeep"); }, "TestA,TestA",
         "TestA=1 TestA_3=x TestB=x TestKeep=0 ", "TestA:0 TestA_3:- TestB:- TestKeep:2 ",
         "dispose TestKeep|active TestKeep 0|active TestA 1|close TestKeep"},
        {"tap close on A whose name stands twice: hidden, then shown as the top",
         [](NavFixture& x) { x.tapClose("TestA"); }, "TestA", "TestA=1 TestA_3=x TestB=x TestKeep=0 ",
         "TestA:0 TestA_3:- TestB:- TestKeep:2 ", "active TestA 0|active TestA 1|close TestA"},
        {"tap close on the last A", [](NavFixture& x) { x.tapClose("TestA"); }, "",
         "TestA=x TestA_3=x TestB=x TestKeep=0 ", "TestA:- TestA_3:- TestB:- TestKeep:2 ", "dispose TestA|close TestA"},
        {"closeLastWindow on an empty list does nothing",
         [](NavFixture& x) {
             bool called = false;
             x.m->closeLastWindow([&] { called = true; });
             EXPECT_FALSE(called);
         },
         "", "TestA=x TestA_3=x TestB=x TestKeep=0 ", "TestA:- TestA_3:- TestB:- TestKeep:2 ", ""},
    };
    // The journal is taken once per step, which keeps the events of one step out of the next
    // comparison.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(f);
        EXPECT_EQ(nav(f.m), s.nav);
        EXPECT_EQ(f.actives(), s.actives);
        EXPECT_EQ(f.disposes(), s.disposes);
        EXPECT_EQ(takeJournal(), s.journal);
        // Counts distinct names, because a window opened twice is listed twice but is one window:
        // after the second step the list is "TestA,TestA" and the count is 1. A closed kept window
        // is not counted, so the last steps expect 0 while TestKeep still exists. begin() and
        // end() come from separate calls, which works only if navigation() returns a reference to
        // the same container.
        EXPECT_EQ(f.m->windowCount(),
                  static_cast<int>(std::set<std::string>(f.m->navigation().begin(), f.m->navigation().end()).size()));
    }
    // The kept window was closed but never destroyed, so the pointer is still valid and its entity
    // still hangs under the canvas.
    EXPECT_EQ(keep->entity()->parent()->name(), "RootCanvas");
}

TEST(UIManagerNavigation, NullCreateDataDeactivatesThePreviousTopAndAFreshOneDoesNot) {
    NavFixture f;
    TestWindow* a = f.open(kA, closeData("TestA"));
    // Default-constructed data is not the same as null: with it the window underneath stays
    // active, with null it is hidden.
    f.open(kB, std::make_shared<TLib::UIWindowCreateData>());
    EXPECT_TRUE(a->entity()->activeSelf());
    // B has to be gone before the second open, or that open would find it live and list it twice.
    f.m->closeLastWindow();
    f.h.runFrame();
    f.open(kB, nullptr);
    EXPECT_FALSE(a->entity()->activeSelf());
    EXPECT_EQ(nav(f.m), "TestB,TestA");
}

TEST(UIManagerNavigation, ReopenedKeptWindowIsDrawnLastAndDisposeDestroysKeptObjects) {
    NavFixture f;
    auto keepData = [] {
        auto d = closeData("TestKeep", false);
        d->isAlwaysOnMemory = true;
        return d;
    };
    TestWindow* keep = f.open(kKeep, keepData());
    f.tapClose("TestKeep");
    f.open(kA, closeData("TestA", false));
    EXPECT_EQ(f.open(kKeep, keepData()), keep);
    // The kept object was created before A, so its old place among the siblings would be behind A.
    // Reopening has to move it to the last index, child count minus one.
    EXPECT_EQ(keep->entity()->siblingIndex(), static_cast<int>(keep->entity()->parent()->childCount()) - 1);
    // A tap on the middle lands on the kept window, drawn in front of A.
    f.tapClose("TestKeep");
    EXPECT_EQ(nav(f.m), "TestA");

    // Unlike a close, Dispose destroys kept windows as well. The next open therefore has to build
    // a new object, which shows as an initCount of 1; a reused one would have been initialised
    // twice already.
    f.m->Dispose();
    f.h.runFrame();
    EXPECT_FALSE(f.seen["TestKeep"]);
    EXPECT_FALSE(f.seen["TestA"]);
    EXPECT_EQ(f.m->windowCount(), 0);
    EXPECT_TRUE(f.m->navigation().empty());
    TestWindow* fresh = f.open(kKeep, keepData());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->initCount, 1);
}

TEST(UIManagerNavigation, ForcedNamesNeverTakeTheNameOfALiveWindow) {
    NavFixture f;
    // B is open so that the first forced copy is numbered 1. Closing B later brings the count back
    // to 1 while TestA_1 is still alive, which is the clash the test is about.
    f.open(kB, closeData("TestB", false));
    auto forced = [] {
        auto d = closeData("forced", false);
        d->forceInstantiate = true;
        return d;
    };
    TestWindow* first = f.open(kA, forced());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->entity()->name(), "TestA_1");
    f.seen["TestB"]->onClose();
    f.h.runFrame();
    // One window open again: the open count alone would name the copy TestA_1 a second time.
    TestWindow* second = f.open(kA, forced());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->entity()->name(), "TestA_2");
    EXPECT_EQ(f.m->windowCount(), 2);
    EXPECT_EQ(nav(f.m), "TestA_2,TestA_1");
}

TEST(UIManagerNavigation, CloseAllDisposesEveryWindowEvenWhenADisposeCallbackOpensAnother) {
    NavFixture f;
    auto a = closeData("TestA", false);
    // Runs in the middle of closeAllWindow, so the manager's window list changes while it is being
    // emptied.
    a->disposeCallback = [&f] { f.m->openWindow<TestWindow>(kB, closeData("TestB", false)); };
    f.open(kA, a);
    auto keep = closeData("TestKeep", false);
    keep->isAlwaysOnMemory = true;
    f.open(kKeep, keep);
    // Drops the entries made by the two opens, leaving the journal to closeAllWindow alone.
    takeJournal();
    f.m->closeAllWindow();
    f.h.runFrame();
    // A is disposed first and its callback opens B before TestKeep has its turn. B itself is not
    // disposed, and TestKeep is hidden instead of destroyed.
    EXPECT_EQ(takeJournal(), "dispose TestA|init TestB|dispose TestKeep|active TestKeep 0");
    EXPECT_FALSE(f.seen["TestA"]);
    EXPECT_TRUE(f.seen["TestKeep"]);
    // What the callback opened is registered and listed, not lost.
    EXPECT_TRUE(f.m->existWindow("TestB"));
    EXPECT_EQ(nav(f.m), "TestB");
}

TEST(UIManagerNavigation, ScreenBlockAndCanvasesComeFromTheirTags) {
    engine::testing::Harness h;
    TestUIManager* m = uitest::makeUIScene();
    auto* block = engine::findWithTag("ScreenBlock")->getComponent<engine::ui::CanvasGroup>();
    EXPECT_FALSE(block->blocksRaycasts());
    m->setActiveScreenBlock(true);
    EXPECT_TRUE(block->blocksRaycasts());
    EXPECT_TRUE(block->interactable());
    EXPECT_EQ(m->getCanvas()->entity()->name(), "RootCanvas");

    // A window flagged as a message box is parented to the message box canvas instead of the root
    // canvas.
    auto box = closeData("TestA", false);
    box->isMessageBox = true;
    TestWindow* w = m->openWindow<TestWindow>(kA, box);
    EXPECT_EQ(w->entity()->parent()->name(), "MessageBoxCanvas");

    engine::testing::LogCapture cap;
    m->initialize("RootCanvas", "NoSuchTag", "ScreenBlock");
    EXPECT_TRUE(cap.contains("Failed find tag NoSuchTag"));
}

TEST(UIManagerNavigation, CloseWithEmptyListWarnsAndRunsNoCallback) {
    NavFixture f;
    auto d = closeData("TestKeep", false);
    d->isAlwaysOnMemory = true;
    TestWindow* keep = f.open(kKeep, d);
    // The list is now empty, but the kept object survives, so keep can still be used below.
    f.m->closeAllWindow();
    takeJournal();
    engine::testing::LogCapture cap;
    keep->onClose();  // its close entry still points at the manager
    EXPECT_TRUE(cap.contains("Failed removeNavigation(), navigation count is zero"));
    // An empty journal shows that neither the disposal nor the close callback ran.
    EXPECT_EQ(takeJournal(), "");
}

TEST(UIManagerNavigation, MovingNamesToEitherEndOfTheList) {
    NavFixture f;
    f.open(kA, closeData("TestA", false));
    f.open(kB, closeData("TestB", false));
    f.open(kKeep, closeData("TestKeep", false));
    // "Last" means two things here: setLastNavigation moves a name to the back of the list, while
    // getLastWindow returns the window at the front. From "TestKeep,TestB,TestA" this call gives
    // "TestB,TestA,TestKeep".
    f.m->setLastNavigation("TestKeep");
    EXPECT_EQ(nav(f.m), "TestB,TestA,TestKeep");
    f.m->setFirstNavigation("TestA");
    EXPECT_EQ(nav(f.m), "TestA,TestB,TestKeep");
    // A name that is not in the list changes nothing and is not added.
    f.m->setFirstNavigation("Nobody");
    EXPECT_EQ(nav(f.m), "TestA,TestB,TestKeep");
    EXPECT_EQ(f.m->getLastWindow<TestWindow>(), f.seen["TestA"].get());
}
