// Cut scenes on real timelines: the manager's queue, skipping, the speed-up
// panel with a speed controller, and the slow-motion track frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Timeline.h"
#include "game/flow/cutscene/GameCutScene.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/cutscene/SlowMotionTrack.h"
#include "game/flow/cutscene/TimelineSpeedController.h"
#include "game/ui/play/UITouchPanel.h"

namespace {

using CustomTimeline::SlowMotionEvent_Example;
using engine::Node;

// One second of playback: skippable at 0.2, done at 1; the speed-up allowed from 0.1.
constexpr const char* kShort = R"({"duration": 1, "signals": [
    {"time": 0.1, "name": "onCanSpeedUp"}, {"time": 0.2, "name": "onSkippable"}, {"time": 1, "name": "onDone"}]})";

// A stretch slowed to 0.5 from 0.2 to 0.8 unless "Conditions/Go" is met.
constexpr const char* kSlow = R"({"duration": 2, "signals": [{"time": 2, "name": "onDone"}],
    "tracks": [{"type": "slowMotion", "target": "", "clips": [
        {"start": 0.2, "duration": 0.6, "action": "ContinuousSlowing", "condition": "Conditions/Go",
         "minTimelineSpeed": 0.5, "lerpSpeed": 50}]}]})";

// Builds complete cut scene objects in code and hands out the manager that plays them. The tests
// add their scenes first, then call initialize() on the manager, and only then queue by name,
// because a name the manager does not know is refused.
struct Stage {
    engine::testing::Harness h;
    GameCutSceneManager* manager = nullptr;

    Stage() { manager = GameCutSceneManager::instance(); }

    // Assembles one cut scene: a timeline with its speed controller on the root, a condition
    // child, and a UI child holding the touch panel. The entity's name is the key used to queue
    // it.
    GameCutScene* add(const std::string& name, const char* json, double skipTime = 0.9) {
        Node root(engine::Entity::create(name));
        // The root starts inactive because the manager switches an object on only for the time it
        // plays.
        root.active(false);
        auto* timeline = root.add<engine::Timeline>();
        std::string why;
        // On a parse failure the loader puts its reason into why, and the test prints it.
        EXPECT_TRUE(timeline->loadJson(json, &why)) << why;
        root.add<TimelineSpeedController>()->director = timeline;
        // The child path matches the "Conditions/Go" named in kSlow. Scenes built from kShort have
        // it too but never refer to it.
        root.child("Conditions").child("Go").add<SlowMotionEvent_Example>();
        Node ui = root.child("UI").fullScreen();
        ui.add<engine::ui::Canvas>()->setSortingOrder(50);
        ui.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
        Node panel = ui.child("TouchPanel").fullScreen();
        // Alpha 0 keeps the panel invisible while it still takes presses.
        panel.add<engine::ui::Image>()->setColor({0, 0, 0, 0});
        auto* cut = root.add<GameCutScene>();
        cut->m_playableDirector = timeline;
        cut->m_objUI = ui.entity();
        cut->m_uiTouchPanel = panel.add<UITouchPanel>();
        cut->m_skipTime = skipTime;
        // The UI is off until the scene needs it; the speed-up test expects play() to have turned
        // it on.
        ui.active(false);
        return cut;
    }
    // The callback keeps a pointer to the caller's list, so that list must stay alive for as long
    // as the scene may still finish. The tag is copied.
    std::shared_ptr<GameCutSceneCreateData> data(std::vector<std::string>* done, const std::string& tag) {
        auto d = std::make_shared<GameCutSceneCreateData>();
        d->doneCallback = [done, tag] { done->push_back(tag); };
        return d;
    }
};

// B and C are queued in turn and A is then put in front, so the expected order A, B, C differs
// from the order of the calls.
TEST(CutScene, TheQueuePlaysInOrderEachObjectActiveOnlyWhilePlaying) {
    Stage s;
    GameCutScene* a = s.add("A", kShort);
    GameCutScene* b = s.add("B", kShort);
    GameCutScene* c = s.add("C", kShort);
    s.manager->initialize();
    std::vector<std::string> done;
    s.manager->play();  // an empty queue: nothing
    EXPECT_FALSE(s.manager->isPlaying());
    ASSERT_TRUE(s.manager->addPlayList("B", s.data(&done, "B")));
    ASSERT_TRUE(s.manager->addPlayList("C", s.data(&done, "C")));
    ASSERT_TRUE(s.manager->addPlayListFirst("A", s.data(&done, "A")));
    EXPECT_EQ(s.manager->playListCount(), 3);
    s.manager->play();
    std::vector<std::string> activeSeen;
    // The limit of 240 frames makes a stuck queue fail the checks below instead of looping
    // forever.
    for (int i = 0; i < 60 * 4 && (s.manager->isPlaying() || s.manager->playListCount() > 0); ++i) {
        int active = 0;
        for (GameCutScene* x : {a, b, c})
            if (x->entity()->activeSelf()) {
                ++active;
                // A name is added only when it differs from the last one, so many frames of A
                // leave a single entry and the list shows the order of activation.
                if (activeSeen.empty() || activeSeen.back() != x->entity()->name())
                    activeSeen.push_back(x->entity()->name());
            }
        // Exactly one also rules out a frame with no active object while one scene hands over to
        // the next.
        EXPECT_EQ(active, 1) << "one object at a time, frame " << i;
        s.h.runFrame();
    }
    EXPECT_EQ(done, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(activeSeen, (std::vector<std::string>{"A", "B", "C"}));
    for (GameCutScene* x : {a, b, c}) EXPECT_FALSE(x->entity()->activeSelf());
    EXPECT_FALSE(s.manager->isPlaying());
}

TEST(CutScene, PlayWhilePlayingStartsNothingAndAFrontEntryWaitsForTheRunningOne) {
    Stage s;
    GameCutScene* a = s.add("A", kShort);
    GameCutScene* b = s.add("B", kShort);
    s.manager->initialize();
    std::vector<std::string> done;
    s.manager->addPlayList("A", s.data(&done, "A"));
    s.manager->play();
    s.h.runFrames(10);
    s.manager->addPlayListFirst("B", s.data(&done, "B"));
    s.manager->play();  // must neither restart A nor start B over it
    EXPECT_EQ(s.manager->curCutScene(), a);
    EXPECT_FALSE(b->entity()->activeSelf());
    // A restart would have put the time back to the beginning, so a time past 0.1 shows that A
    // simply ran on.
    EXPECT_GT(a->playableDirector()->time(), 0.1);
    // The wait ends at the first frame in which nothing plays. Both entries are expected to be
    // done by then, so the manager must go from A to B without reporting an idle frame between
    // them.
    ASSERT_TRUE(s.h.runUntil([&] { return !s.manager->isPlaying(); }, 200));
    EXPECT_EQ(done, (std::vector<std::string>{"A", "B"}));
}

TEST(CutScene, UnknownNamesAndRowsAreSkippedWithALog) {
    Stage s;
    s.add("A", kShort);
    s.manager->initialize();
    engine::testing::LogCapture log;
    EXPECT_FALSE(s.manager->addPlayList("Nobody", nullptr));
    EXPECT_FALSE(s.manager->addPlayListFirst("Nobody", nullptr));
    // This overload takes a row id instead of a name; a missing row is refused and logged in the
    // same way.
    EXPECT_FALSE(s.manager->addPlayList(987654, std::make_shared<GameCutSceneCreateData>()));
    EXPECT_EQ(s.manager->playListCount(), 0);
    EXPECT_TRUE(log.contains("Nobody is not found"));
    EXPECT_TRUE(log.contains("987654 is not found"));
    // The refused entries left the queue empty, so play() has nothing to start.
    s.manager->play();
    EXPECT_FALSE(s.manager->isPlaying());
}

TEST(CutScene, SkipWorksOnlyAfterItsSignalAndNeverGoesBack) {
    struct Case {
        double skipAt;  // playback time when skip is asked
        double expect;  // time right after
    };
    const Case cases[] = {
        {0.1, 0.1},  // before onSkippable: nothing
        {0.5, 0.9},  // after: to the skip time
        {0.95, 0.95},  // past the skip time: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipAt);
        // Each case gets a new stage, because the playback time has to start from 0.
        Stage s;
        GameCutScene* a = s.add("A", kShort, 0.9);
        s.manager->initialize();
        std::vector<std::string> done;
        s.manager->addPlayList("A", s.data(&done, "A"));
        s.manager->play();
        // Moves the playback directly instead of running frames, so the skip is asked at an exact
        // time. Passing 0.2 on the way fires onSkippable.
        a->playableDirector()->advance(c.skipAt);
        EXPECT_EQ(a->isSkippable(), c.skipAt >= 0.2);
        a->onSkip();
        EXPECT_NEAR(a->playableDirector()->time(), c.expect, 1e-9);
        EXPECT_TRUE(done.empty()) << "a skip does not end the cut scene";
        // From 0.9 or 0.95 this passes the end signal at 1. The first case only gets from 0.1 to
        // 0.3, so its end is not checked.
        a->playableDirector()->advance(0.2);
        if (c.skipAt >= 0.2) {
            EXPECT_EQ(done, (std::vector<std::string>{"A"})) << "the end signal still ends it";
        }
    }
}

TEST(CutScene, TheSpeedUpPanelMultipliesWithTheSpeedController) {
    for (bool signal : {false, true}) {
        SCOPED_TRACE(signal ? "speed-up after its signal" : "speed-up at once");
        Stage s;
        GameCutScene* a = s.add("A", kSlow);
        s.manager->initialize();
        auto d = std::make_shared<GameCutSceneCreateData>();
        d->useForceSpeedUp = true;
        // With the signal required, the panel stays without effect until onCanSpeedUp() is called.
        // The kSlow timeline has no such signal, so the test makes that call itself later on.
        d->useSpeedUpSignal = signal;
        s.manager->addPlayList("A", d);
        s.manager->play();
        engine::Timeline* t = a->playableDirector();
        auto* controller = a->entity()->getComponent<TimelineSpeedController>();
        ASSERT_TRUE(a->m_uiTouchPanel->entity()->activeInHierarchy());
        s.h.runFrame();
        ASSERT_TRUE(s.h.press("A/UI/TouchPanel"));
        s.h.runFrame();
        // The expected factor is 5 when no signal is needed and 1 while the signal is still
        // awaited, on top of whatever speed the controller has.
        EXPECT_FLOAT_EQ(t->rootSpeed(), controller->speed * (signal ? 1.f : 5.f))
            << "before onCanSpeedUp the panel does nothing";
        s.h.release("A/UI/TouchPanel");
        s.h.runFrame();
        EXPECT_FLOAT_EQ(t->rootSpeed(), controller->speed) << "released: the controller's speed alone";

        // Into the slowed stretch: the controller's 0.5 times the panel's 5.
        ASSERT_TRUE(s.h.runUntil([&] { return t->time() > 0.3 && controller->speed <= 0.5f; }, 120));
        // Releases the panel in the pass that waits for the signal. In the other pass the speed-up
        // was already allowed.
        a->onCanSpeedUp();
        ASSERT_TRUE(s.h.press("A/UI/TouchPanel"));
        s.h.runFrame();
        EXPECT_FLOAT_EQ(controller->speed, 0.5f);
        // The two factors multiply, 0.5 x 5 = 2.5, and neither overwrites the other: the
        // controller's own speed stays at 0.5 during the press.
        EXPECT_FLOAT_EQ(t->rootSpeed(), 2.5f);
        s.h.release("A/UI/TouchPanel");
        s.h.runFrame();
        EXPECT_FLOAT_EQ(t->rootSpeed(), 0.5f);
    }
}

// ---- the slow-motion track, frame by frame

struct Slow {
    engine::testing::Harness h;
    engine::Entity* root = nullptr;
    engine::Timeline* t = nullptr;
    TimelineSpeedController* controller = nullptr;
    SlowMotionEvent_Example* cond = nullptr;
    // Takes the clips as JSON text, several of them separated by commas, and puts them on a single
    // slow-motion track of a 10 second timeline.
    explicit Slow(const std::string& clips, bool withCondition = true) {
        root = engine::Entity::create("Slow");
        if (withCondition) cond = root->createChild("Go")->addComponent<SlowMotionEvent_Example>();
        // Carries the plain base condition, for the case that names "Base".
        root->createChild("Base")->addComponent<CustomTimeline::SlowMotionCondition>();
        t = root->addComponent<engine::Timeline>();
        controller = root->addComponent<TimelineSpeedController>();
        controller->director = t;
        std::string why;
        EXPECT_TRUE(
            t->loadJson(R"({"duration": 10, "tracks": [{"type": "slowMotion", "clips": [)" + clips + "]}]}", &why))
            << why;
        // Playback starts here, before the test sets a time, so setTime() moves a timeline that is
        // already running.
        t->play();
    }
    // One frame of 0.1 s of game time at the current root speed.
    void step() { h.runFrame(0.1f); }
};

TEST(SlowMotion, FramesOfTheSpeed) {
    // ContinuousSlowing 1..5 down to 0.1 at lerp 1 while "Go" is not met.
    Slow s(
        R"({"start": 1, "duration": 4, "action": "ContinuousSlowing", "condition": "Go", "minTimelineSpeed": 0.1, "lerpSpeed": 1})");
    // Puts the playhead at the start of the clip, so slowing begins with the first frame.
    s.t->setTime(1.0);
    struct Frame {
        float before, after;
    };
    // Each frame: speed := lerp(speed, 0.1, 1 x 0.1).
    float speed = 1.f;
    // The speed goes 1, 0.91, 0.829 and so on, a tenth of the remaining distance to 0.1 each time.
    // The factor stays 0.1 even as the timeline slows, so the slowing is driven by the frame's
    // game time and not by the scaled playback time.
    for (int i = 0; i < 5; ++i) {
        s.step();
        speed = speed + (0.1f - speed) * 0.1f;
        EXPECT_NEAR(s.controller->speed, speed, 1e-5) << "frame " << i;
    }
    EXPECT_NEAR(s.t->rootSpeed(), s.controller->speed, 1e-5) << "the controller carries it to the timeline";

    // Close to the minimum it snaps there and holds.
    s.controller->speed = 0.1005f;
    // Interpolation alone would give 0.10045, so a result of 0.1 shows the snap.
    s.step();
    EXPECT_FLOAT_EQ(s.controller->speed, 0.1f);
    s.step();
    EXPECT_FLOAT_EQ(s.controller->speed, 0.1f);

    // Met: it climbs back at lerp(speed, 1, 3 x dt), snapping to 1 past 0.999.
    s.cond->checkTemp = true;
    s.step();
    // The way back uses 3 x 0.1 = 0.3 of the distance to 1, which gives 0.37 after one frame.
    EXPECT_NEAR(s.controller->speed, 0.1f + 0.9f * 0.3f, 1e-5);
    s.controller->speed = 0.9995f;
    // Without the snap this frame would end at 0.99965.
    s.step();
    EXPECT_FLOAT_EQ(s.controller->speed, 1.f);
}

// The only clip lies at 5 to 6 while the playhead has barely left 0, so no clip is in force.
TEST(SlowMotion, NoClipUnderThePlayheadClimbsBackToOne) {
    Slow s(R"({"start": 5, "duration": 1, "action": "ContinuousSlowing", "condition": "Go"})");
    s.step();  // the controller's start puts 1
    // Set only after the first frame, since the controller's start would overwrite an earlier
    // value.
    s.controller->speed = 0.4f;
    s.step();
    // 0.4 plus 0.3 of the remaining 0.6 makes 0.58, the same climb as after a met condition.
    EXPECT_NEAR(s.controller->speed, 0.4f + 0.6f * 0.3f, 1e-5);
}

// Two markers share the label, at 0.5 and at 1.5, so the landing time tells which one was chosen.
TEST(SlowMotion, AMetJumpGoesToTheFirstMarkerOfItsLabel) {
    Slow s(R"({"start": 0.5, "duration": 0.5, "action": "Marker", "markerLabel": "again"},
              {"start": 1.5, "duration": 0.5, "action": "Marker", "markerLabel": "again"},
              {"start": 3, "duration": 2, "action": "SlowDownAndJumpToMarker", "markerToJumpTo": "again",
               "condition": "Go", "minTimelineSpeed": 0.2, "lerpSpeed": 1})");
    // Starts inside the jump clip, which covers 3 to 5, so the first frame already evaluates it.
    s.t->setTime(3.2);
    s.step();
    EXPECT_GT(s.t->time(), 3.2) << "not met: no jump";
    EXPECT_LT(s.controller->speed, 1.f) << "and it slows";
    s.cond->checkTemp = true;
    const float before = s.controller->speed;
    s.step();
    EXPECT_NEAR(s.t->time(), 0.5, 1e-9) << "to the earlier marker of the label";
    // The first frame brought the speed from 1 to 0.92, and the frame of the jump takes it on to
    // 0.848.
    EXPECT_NEAR(s.controller->speed, before + (0.2f - before) * 0.1f, 1e-5) << "the slow-down still runs that frame";
}

TEST(SlowMotion, AMissingMarkerOrConditionOrTheBaseConditionIsANoOpLoggedOnce) {
    struct Case {
        const char* what;
        std::string clip;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing marker",
         R"({"start": 0, "duration": 5, "action": "SlowDownAndJumpToMarker", "markerToJumpTo": "nowhere", "condition": "Go"})",
         "nowhere is not on the track"},
        {"missing condition", R"({"start": 0, "duration": 5, "action": "ContinuousSlowing", "condition": "Nothing"})",
         "has no condition"},
        {"base condition", R"({"start": 0, "duration": 5, "action": "ContinuousSlowing", "condition": "Base"})",
         "Not overwritten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing begins before the timeline is built, so a message logged while loading would
        // count as well.
        engine::testing::LogCapture log;
        Slow s(c.clip);
        // With the condition met, the first case would jump if its marker existed, so staying put
        // is due to the missing marker alone.
        if (s.cond) s.cond->checkTemp = true;
        s.t->setTime(1.0);
        // Ten frames evaluate the faulty clip again and again, which makes a count of one
        // meaningful.
        for (int i = 0; i < 10; ++i) s.step();
        EXPECT_TRUE(s.t->isPlaying());
        EXPECT_GT(s.t->time(), 1.0) << "no jump";
        EXPECT_EQ(log.count(c.logged), 1u) << "said once, not every frame";
    }
}

TEST(SlowMotion, StopResetsTheSpeed) {
    Slow s(R"({"start": 0, "duration": 5, "action": "ContinuousSlowing", "condition": "Go", "minTimelineSpeed": 0.1})");
    for (int i = 0; i < 5; ++i) s.step();
    // Confirms that the speed really was lowered; otherwise the check after stop() would pass
    // without any reset.
    EXPECT_LT(s.controller->speed, 1.f);
    s.t->stop();
    // No frame runs between stop() and this check, so the reset has to happen inside stop() and
    // not by climbing back.
    EXPECT_FLOAT_EQ(s.controller->speed, 1.f);
}

}  // namespace
