// Tutorial steps over the play window on the game's own tables: the manager
// runs a row's template unless the row is done and chains by the next id;
// the tap, click and reeling steps are driven by taps on the real canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eTable.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/TutorialTable.h"
#include "game/data/text/StringHelper.h"
#include "game/data/text/TextExtension.h"
#include "game/flow/tutorial/Tutorial.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/flow/tutorial/TutorialSteps.h"
#include "game/flow/tutorial/TutorialTagListener.h"
#include "tests/support/PlayFixture.h"
#include "game/ui/base/eWindow.h"
#include "tests/support/GameTaps.h"
#include "tests/support/TextFit.h"

namespace {

// These tests drive the tutorial manager and single steps without playing the whole game. Most
// build a fresh StepFixture, mark the row that follows as done in the save so that the chain ends
// where the test wants, call runTutorial, and wait until the step takes input. They then tap by
// canvas path and check the saved flag, the manager's current step, the time scale or the
// analytics events. The manager, the time scale and the table rows are shared by the whole
// process, so each change to them has to be reset or put back before the next test.
UserTutorialDB* tutorials() { return DBHelper::getDB<UserTutorialDB>(eDB::Tutorial); }

// Returns the live table row, not a copy, so a write through it is what the manager reads on its
// next run. The id must exist in the table, as the pointer is dereferenced unchecked.
TutorialRow& row(int id) { return *GameTableManager::instance()->getRow<TutorialRow>(eTable::Tutorial, id); }

// A Tutorial row changed for one test and put back afterwards.
struct RowScope {
    explicit RowScope(int id) : id(id), saved(row(id)) {}
    // Writes the whole saved copy back, so any number of changed fields is undone, also when a
    // failed ASSERT leaves the test early.
    ~RowScope() { row(id) = saved; }
    // Edits go to the live row; the saved copy must stay untouched for the destructor.
    TutorialRow* operator->() { return &row(id); }
    int id;
    TutorialRow saved;
};

struct StepFixture : gametest::PlayFixture {
    StepFixture() : gametest::PlayFixture(gametest::kShipped) {
        // Drops a step or tag listener that an earlier test left in the singleton. The base
        // fixture is already built here, so the new manager starts over the new play window.
        TutorialManager::resetInstance();
        // The scale is global, and a test may end with time stopped: the Pause case of the reeling
        // test finishes while it is still 0.
        engine::Time::setTimeScale(1);
    }
    // Runs before the base fixture's own destructor, so the manager lets go of its step while the
    // world under it still exists.
    ~StepFixture() { TutorialManager::resetInstance(); }

    Tutorial* current() const { return TutorialManager::instance()->current(); }
    // 0 means that no step is running, which lets callers compare ids without a null check.
    int currentId() const { return current() ? current()->tutorialId() : 0; }
    // Frames until the current step has faded in and takes taps.
    bool open(int maxFrames = 180) {
        return h.runUntil(
            [&] {
                // Read anew on every frame, because a chain can replace or clear the current step
                // while this waits. A null step gives null casts and simply keeps the wait going.
                Tutorial* t = current();
                auto* tap = dynamic_cast<TapTutorial*>(t);
                auto* click = dynamic_cast<ClickTutorial*>(t);
                // The last two terms apply only to their own step types: for another type the cast
                // is null and the term passes. A tap step must also be past its tap delay, and a
                // click step must have raised its button, or the next tap would be ignored or
                // miss.
                return t && !t->isDelay() && !t->isTweening() && (!tap || tap->isDoneTapDelay()) &&
                       (!click || click->isButtonRaised());
            },
            maxFrames);
    }
    // Counts analytics events because the saved flag tells only that a step is done, not how often
    // it completed. For id 102 the event name is EventTutorialComplete_Id_102.
    size_t completions(int id) const {
        const std::string name = "EventTutorialComplete_Id_" + std::to_string(id);
        return taps.events.countIf([&](const FirebaseAnalytics::Event& e) { return e.name == name; });
    }
    // A button on the root canvas under the steps, at the screen's centre.
    engine::ui::Button* target(const std::string& name, int* clicks) {
        engine::Node canvas(engine::World::instance().findByPath("RootCanvas"));
        engine::Node b = canvas.child(name).rect({0.5f, 0.5f}, {200, 120});
        b.add<engine::ui::Image>();
        auto* button = b.add<engine::ui::Button>();
        // The handler keeps the caller's pointer, so the counter must outlive every press on this
        // button.
        button->onClick([clicks] { ++*clicks; });
        // As first sibling it is drawn beneath everything else on the canvas, including a step
        // that opens later.
        b->setAsFirstSibling();
        return button;
    }
};

}  // namespace

TEST(TutorialManager, RunsARowUnlessDoneAndChainsByTheNextId) {
    StepFixture f;
    TutorialManager* m = TutorialManager::instance();
    m->runTutorial(0, false);
    EXPECT_FALSE(m->isRunning());

    // 1 -> 2 -> 3: with 3 done, the chain stops after 2.
    tutorials()->complete(3);
    m->runTutorial(1, false);
    ASSERT_TRUE(m->isRunning());
    EXPECT_EQ(f.currentId(), 1);
    EXPECT_NE(engine::World::instance().findByPath("RootCanvas/TutorialTap"), nullptr);
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.h.tap("RootCanvas/TutorialTap/Block"));
    EXPECT_TRUE(tutorials()->isCompleted(1));
    // Both steps stand at the same canvas path, so only the id tells them apart. Without this wait
    // the next tap could land on the closing first step.
    ASSERT_TRUE(f.h.runUntil([&] { return f.currentId() == 2; }, 120));
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.h.tap("RootCanvas/TutorialTap/Block"));
    ASSERT_TRUE(f.h.runUntil([&] { return !m->isRunning(); }, 120));
    // Gives a wrongly chained step 3 time to appear before the manager is checked again.
    f.h.runFrames(60);
    EXPECT_FALSE(m->isRunning());
    EXPECT_TRUE(tutorials()->isCompleted(2));
    EXPECT_EQ(engine::World::instance().findByPath("RootCanvas/TutorialTap"), nullptr);

    // Done stays done, unless forced.
    m->runTutorial(1, false);
    EXPECT_FALSE(m->isRunning());
    // The second argument forces the run despite the saved flag.
    m->runTutorial(1, true);
    EXPECT_EQ(f.currentId(), 1);
    m->Dispose();
    EXPECT_FALSE(m->isRunning());
}

TEST(TutorialManager, AMissingRowOrTemplateIsLoggedAndShowsNothing) {
    StepFixture f;
    TutorialManager* m = TutorialManager::instance();
    {
        engine::testing::LogCapture log;
        m->runTutorial(424242, false);
        EXPECT_FALSE(m->isRunning());
        EXPECT_TRUE(log.contains("tutorial 424242 has no row"));
    }
    {
        RowScope patched(1);
        // The row still exists but names a template that cannot be loaded, so this reaches a later
        // failure than the missing row above.
        patched->prefabName = "NoSuchStep";
        engine::testing::LogCapture log;
        m->runTutorial(1, false);
        EXPECT_FALSE(m->isRunning());
        EXPECT_TRUE(log.contains("Tutorial/NoSuchStep"));
        // A step that was never shown must not be saved as done, or the player would never get to
        // see it.
        EXPECT_FALSE(tutorials()->isCompleted(1));
    }
}

TEST(TutorialManager, TheLastListenerOfATagIsTheOneFound) {
    StepFixture f;
    engine::Node canvas(engine::World::instance().findByPath("RootCanvas"));
    engine::Entity* a = canvas.child("A").rect({0.5f, 0.5f}, {10, 10}).entity();
    engine::Entity* b = canvas.child("B").rect({0.5f, 0.5f}, {10, 10}).entity();
    TutorialTagListener* first = TutorialTagListener::registerOn(a, "Shared");
    EXPECT_EQ(TutorialManager::instance()->getTagListener("Shared"), first);
    TutorialTagListener* second = TutorialTagListener::registerOn(b, "Shared");
    EXPECT_EQ(TutorialManager::instance()->getTagListener("Shared"), second);
    engine::destroy(b);
    f.h.runFrame();
    // There is no fallback to the first listener, although its entity is still alive: once the
    // later one is gone, the tag finds nothing.
    EXPECT_EQ(TutorialManager::instance()->getTagListener("Shared"), nullptr);
    EXPECT_EQ(TutorialManager::instance()->getTagListener("Nobody"), nullptr);
}

TEST(TapTutorial, TapsBeforeTheDelayAreIgnoredAndTheStepCompletesOnce) {
    StepFixture f;
    tutorials()->complete(2);
    TutorialManager::instance()->runTutorial(1, false);
    // The open delay, then 0.3 s after the fade-in started.
    ASSERT_TRUE(f.h.runUntil([&] { return !f.current()->isDelay(); }, 120));
    // The tap itself succeeds, as the block is there to be hit; the unchanged saved flag is what
    // shows that the step ignored it.
    ASSERT_TRUE(f.h.tap("RootCanvas/TutorialTap/Block"));
    EXPECT_FALSE(tutorials()->isCompleted(1));
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.h.tap("RootCanvas/TutorialTap/Block"));
    // The second tap and the back key arrive after the step has completed, while it may still be
    // closing. Neither may complete it again, which the event count of 1 below proves.
    ASSERT_TRUE(f.h.tap("RootCanvas/TutorialTap/Block"));
    f.h.backKey();
    f.h.runFrames(60);
    EXPECT_TRUE(tutorials()->isCompleted(1));
    EXPECT_EQ(f.completions(1), 1u);
    EXPECT_FALSE(TutorialManager::instance()->isRunning());
}

TEST(TapTutorial, TheBackKeyCompletesOnlyWhileTheSkipQuestionIsClosed) {
    StepFixture f;
    tutorials()->complete(2);
    TutorialManager::instance()->runTutorial(1, false);
    ASSERT_TRUE(f.open());
    // Row 1 offers skip-all: the question hides the step and stops time.
    ASSERT_TRUE(f.h.tap("RootCanvas/TutorialTap/SkipButton"));
    ASSERT_TRUE(f.current()->isOpenSkipWindow());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(f.current()->m_canvasGroup->alpha(), 0.f);
    f.h.runFrames(30);
    UIGameWindow* question = f.window(eWindow::ImageMessageWindow);
    ASSERT_NE(question, nullptr);
    // The back key is not the step's while the question is open.
    f.h.backKey();
    f.h.runFrames(5);
    EXPECT_FALSE(tutorials()->isCompleted(1));
    // The back key may close the question by itself, and the test accepts either outcome. The
    // window pointer taken earlier is used only if the question is still open.
    if (f.window(eWindow::ImageMessageWindow)) {
        ASSERT_TRUE(f.h.tap(gametest::entityPath(question->entity()) + "/Panel/NoButton"));
    }
    f.h.runFrames(60);
    EXPECT_FALSE(tutorials()->isCompleted(1));
    ASSERT_NE(f.current(), nullptr);
    // Closing the question without a yes undoes all it did: the flag is cleared, the step is
    // visible again and time runs.
    EXPECT_FALSE(f.current()->isOpenSkipWindow());
    EXPECT_EQ(f.current()->m_canvasGroup->alpha(), 1.f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    f.h.backKey();
    f.h.runFrames(60);
    EXPECT_TRUE(tutorials()->isCompleted(1));
}

TEST(ClickTutorial, APressDoesWhatTheButtonDoesAndCompletes) {
    // A target with no canvas of its own, and one with a canvas the step must leave as it was.
    for (bool ownCanvas : {false, true}) {
        SCOPED_TRACE(ownCanvas ? "own canvas" : "no canvas");
        StepFixture f;
        int clicks = 0;
        engine::ui::Button* button = f.target("Target", &clicks);
        if (ownCanvas) {
            auto* c = button->entity()->addComponent<engine::ui::Canvas>();
            c->setOverrideSorting(false);
            c->setSortingOrder(5);
        }
        // The step finds its button through this tag, so the listener is registered before the
        // step runs.
        TutorialTagListener::registerOn(button->entity(), "ClickMakeBoat");
        tutorials()->complete(103);
        TutorialManager::instance()->runTutorial(102, false);
        ASSERT_TRUE(f.open());
        // Without a canvas of its own, the target gets one from the step; otherwise the step
        // changes the existing one, here from order 5 without override to order 1 with it.
        auto* canvas = button->entity()->getComponent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_EQ(canvas->sortingOrder(), 1);
        // The ring sits on the target at one and a half times its size.
        auto* ring = f.current()->blockCircle();
        // The target is 200 by 120, so the scale is 200 * 1.5 = 300 across and 120 * 1.5 = 180
        // down.
        EXPECT_NEAR(ring->localScale().x, 300, 1);
        EXPECT_NEAR(ring->localScale().y, 180, 1);

        ASSERT_TRUE(f.h.tap("RootCanvas/Target"));
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(tutorials()->isCompleted(102));
        ASSERT_TRUE(f.h.runUntil([] { return !TutorialManager::instance()->isRunning(); }, 120));
        f.h.runFrame();
        // Fetched again after a further frame, because a canvas that the step added is removed
        // with it and the earlier pointer would then dangle.
        canvas = button->entity()->getComponent<engine::ui::Canvas>();
        if (ownCanvas) {
            ASSERT_NE(canvas, nullptr);
            EXPECT_FALSE(canvas->overrideSorting());
            EXPECT_EQ(canvas->sortingOrder(), 5);
        } else {
            EXPECT_EQ(canvas, nullptr);
        }
        // The step's handler went with it: a later press is only the button's.
        ASSERT_TRUE(f.h.tap("RootCanvas/Target"));
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(f.completions(102), 1u);
    }
}

TEST(ClickTutorial, DisposedBeforeThePressItLeavesTheButtonAsItFoundIt) {
    StepFixture f;
    int clicks = 0;
    engine::ui::Button* button = f.target("Target", &clicks);
    TutorialTagListener::registerOn(button->entity(), "ClickMakeBoat");
    TutorialManager::instance()->runTutorial(102, false);
    ASSERT_TRUE(f.open());
    TutorialManager::instance()->Dispose();
    f.h.runFrame();
    EXPECT_EQ(button->entity()->getComponent<engine::ui::Canvas>(), nullptr);
    // The one handler left is the counter that the fixture added; the step's own must be gone
    // although it was never pressed.
    EXPECT_EQ(button->clicked().size(), 1u);
    ASSERT_TRUE(f.h.tap("RootCanvas/Target"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(tutorials()->isCompleted(102));
}

TEST(ReelingTutorial, TheTimerTheOkButtonAndAPause) {
    enum class Case { Timer, Ok, Pause, PauseThenOk };
    for (Case c : {Case::Timer, Case::Ok, Case::Pause, Case::PauseThenOk}) {
        SCOPED_TRACE(static_cast<int>(c));
        StepFixture f;
        tutorials()->complete(302);
        TutorialManager::instance()->runTutorial(301, false);
        ASSERT_TRUE(f.open());
        // Game time stands still while the step is open, yet the Timer case below still completes,
        // so the step's timer cannot depend on scaled time.
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        auto* step = dynamic_cast<ReelingTutorial*>(f.current());
        ASSERT_NE(step, nullptr);
        if (c == Case::Ok) {
            ASSERT_TRUE(f.h.tap("RootCanvas/TutorialReeling/Panel/OkButton"));
        }
        if (c == Case::Pause || c == Case::PauseThenOk) {
            f.h.pause();
            f.h.runFrame();
            f.h.resume();
        }
        // Long enough for the step's timer to run out. In the Ok case it also shows that the timer
        // does not complete the step a second time after the button.
        f.seconds(6);
        if (c == Case::Pause) {
            // The pause cancelled the timer: the step waits for its button, time still stopped.
            EXPECT_FALSE(tutorials()->isCompleted(301));
            EXPECT_EQ(engine::Time::timeScale(), 0.f);
            // Skips the completion checks below; the fixture's destructor clears away the step
            // that is still open.
            continue;
        }
        if (c == Case::PauseThenOk) {
            EXPECT_FALSE(tutorials()->isCompleted(301));
            ASSERT_TRUE(f.h.tap("RootCanvas/TutorialReeling/Panel/OkButton"));
            f.seconds(6);
        }
        EXPECT_TRUE(tutorials()->isCompleted(301));
        EXPECT_EQ(f.completions(301), 1u);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(TutorialManager::instance()->isRunning());
    }
}

// Each step template over the play window, drawn with the game's art (written
// to WM_UI_SHOTS when set), and every step text of the table fitting its box
// in all 17 languages.
TEST(TutorialLook, StepsDrawWithTheGamesArtAndTheirTextsFitInAllLanguages) {
    // The overflow check depends on measured text, so the font metrics are in place before the
    // first fixture builds its windows.
    engine::sdl::SdlFontMetrics::install();
    const char* shots = std::getenv("WM_UI_SHOTS");
    // One row of each template; the pointing ones get a target in the middle of the screen.
    const int rows[] = {1, 2001, 205, 402, 102, 3, 7002, 202, 301};
    for (int id : rows) {
        SCOPED_TRACE(id);
        StepFixture f;
        const TutorialRow& r = row(id);
        int clicks = 0;
        if (!r.tagName.empty()) TutorialTagListener::registerOn(f.target("Target", &clicks)->entity(), r.tagName);
        engine::testing::LogCapture log;
        // Forced, so the picture does not depend on what the save holds as done.
        TutorialManager::instance()->runTutorial(id, true);
        ASSERT_NE(f.current(), nullptr);
        // Lets the open delay and the fade-in pass, so that the step is drawn fully visible.
        f.seconds(2.5f);
        EXPECT_FALSE(log.contains("placeholder"));
        EXPECT_FALSE(log.contains("Assertion failed"));
        if (shots) {
            engine::sdl::OffscreenTarget target;
            ASSERT_TRUE(target.ok());
            target.render();
            std::filesystem::create_directories(shots);
            // Named after the template, not the row, so two listed rows with one template would
            // overwrite each other's picture.
            target.writePng(std::filesystem::path(shots) / ("tutorial_" + r.prefabName + ".png"));
        }
        auto* tap = dynamic_cast<TapTutorial*>(f.current());
        // Only tap steps have the description box that is checked below; the other templates end
        // here.
        if (!tap) continue;
        // Every row shown in this template, in every language.
        GameTableManager::instance()->getTable<TutorialTable>(eTable::Tutorial)->forEach([&](int, const TutorialRow* other) {
            // This return only moves on to the next row. Rows of other templates have their own
            // box, and rows without a description id have no text to fit.
            if (other->prefabName != r.prefabName || other->descId <= 0) return;
            for (eLanguage language : gametest::kAllLanguages) {
                gametest::LanguageScope scope(language);
                // Each text is put into the box of the step already open, which covers all rows of
                // the template without running them one by one.
                TextExtension::setText(tap->m_textDesc.get(), StringHelper::get(other->descId), language);
                for (const auto& o : gametest::overflowingTexts(f.current()->entity()))
                    ADD_FAILURE() << "row " << other->id << " language " << static_cast<int>(language) << ": "
                                  << o.describe();
            }
        });
    }
}
