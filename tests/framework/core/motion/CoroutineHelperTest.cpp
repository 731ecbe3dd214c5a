/*
 * Drives the coroutine helpers frame by frame through the test harness and compares what their
 * callbacks report with tables of frame number, value and done flag. A fixture supplies the
 * harness, a component that owns the routines, and recorders that append to a shared report list.
 * A routine takes its first step inside startRoutine, so many tests warm up one frame first: that
 * step then reads a known frame time and is stamped frame 1. Later steps follow frame by frame,
 * which makes the time scale, the frame time and the order of starts part of the expected results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "framework/core/console/Console.h"
#include "framework/core/motion/CoroutineHelper.h"

using engine::Entity;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::Vector3;
using engine::testing::Harness;
using engine::testing::LogCapture;
using TLib::CoroutineHelper;

namespace {

struct Host : engine::Component {};

// One callback report and the frame it came in.
struct Report {
    uint64_t frame;
    double value;
    bool done;
};

// The harness is a member, so it exists before SetUp creates the host entity. Frame counting
// starts over for each test, which the absolute frame numbers in the tables rely on.
class CoroutineHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        TLib::Console::reset();
        host = Entity::create("Host")->addComponent<Host>();
    }
    // Runs a frame so that routines started now see dt as their first step's frame time.
    void warm(float dt) { h.runFrame(dt); }
    CoroutineHelper::ValueCallback recordValue() {
        return [this](double v, bool done) { reports.push_back({Time::frameCount(), v, done}); };
    }
    CoroutineHelper::AlphaCallback recordAlpha() {
        return [this](float v, bool done) { reports.push_back({Time::frameCount(), v, done}); };
    }
    // Compares the reports one by one. The whole recorded list goes into the trace, so a mismatch
    // shows the full sequence; the size is asserted first so that the loop stays within both
    // lists.
    void expectReports(const std::vector<Report>& expected, double tolerance = 1e-6) {
        std::string seen;
        for (const Report& r : reports)
            seen +=
                "{" + std::to_string(r.frame) + ", " + std::to_string(r.value) + (r.done ? ", true} " : ", false} ");
        SCOPED_TRACE(seen);
        ASSERT_EQ(reports.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(reports[i].frame, expected[i].frame);
            EXPECT_NEAR(reports[i].value, expected[i].value, tolerance);
            EXPECT_EQ(reports[i].done, expected[i].done);
        }
    }

    Harness h;
    Host* host = nullptr;
    std::vector<Report> reports;
};

// Counts before it suspends, so the start itself counts as one step. It has no end and writes
// through the pointer at every step, so the counter has to live as long as the routine runs.
Routine coCountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await engine::nextFrame();
    }
}

}  // namespace

TEST_F(CoroutineHelperTest, SlotKeepsOneRoutineUntilStopped) {
    RoutineHandle slot;
    int first = 0, second = 0, made = 0;
    CoroutineHelper::startCoroutine(host, slot, [&] {
        ++made;
        return coCountFrames(&first);
    });
    ASSERT_TRUE(slot.valid());
    // A filled slot drops the new routine without making it.
    CoroutineHelper::startCoroutine(host, slot, [&] {
        ++made;
        return coCountFrames(&second);
    });
    EXPECT_EQ(made, 1);
    h.runFrames(2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 0);

    CoroutineHelper::stopCoroutine(host, slot);
    EXPECT_FALSE(slot.valid());
    h.runFrames(2);
    EXPECT_EQ(first, 3);

    CoroutineHelper::startCoroutine(host, slot, [&] { return coCountFrames(&second); });
    h.runFrame();
    EXPECT_EQ(second, 2);
    CoroutineHelper::stopCoroutine(host, slot);
    CoroutineHelper::stopCoroutine(host, slot);  // an empty slot: nothing to do
    EXPECT_FALSE(slot.valid());
}

TEST_F(CoroutineHelperTest, SlotIsNotClearedWhenItsRoutineEnds) {
    RoutineHandle slot;
    int calls = 0;
    CoroutineHelper::startCoroutine(host, slot,
                                    [&] { return CoroutineHelper::coDelayAction(0.01f, [&] { ++calls; }); });
    h.runFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(slot.valid());
    EXPECT_TRUE(slot.isDone());
    // So a second start is still dropped until the owner clears the slot.
    CoroutineHelper::startCoroutine(host, slot,
                                    [&] { return CoroutineHelper::coDelayAction(0.01f, [&] { ++calls; }); });
    h.runFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineHelperTest, MissingComponentIsAssertedAndNothingRuns) {
    LogCapture cap;
    RoutineHandle slot;
    int made = 0;
    // The variable counts factory calls and is also the routine's counter, so 0 rules out both.
    CoroutineHelper::startCoroutine(nullptr, slot, [&] {
        ++made;
        return coCountFrames(&made);
    });
    CoroutineHelper::stopCoroutine(nullptr, slot);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(slot.valid());
    EXPECT_EQ(cap.count("Assertion failed: component is null"), 2u);
    EXPECT_FALSE(CoroutineHelper::pingPongValue(nullptr, 0, 1, 1, false, nullptr, nullptr).valid());
}

TEST_F(CoroutineHelperTest, ValueUpFrameTable) {
    warm(0.1f);
    host->startRoutine(CoroutineHelper::coValueUp(0, 1, 2, recordValue()));
    // Step one runs in frame 1 and gives 0 + 2 * 0.1 = 0.2; step five reaches 1 without the done
    // flag, and done follows as a separate report in frame 6. The remaining frames must add
    // nothing.
    h.runFrames(8, 0.1f);
    // The step is the single-precision product 2 * 0.1f widened to double.
    const double step = static_cast<double>(2.f * 0.1f);
    // The tolerance of 1e-12 is finer than the gap of about 3e-9 between 0.2f and 0.2, so it also
    // checks where the value is widened.
    expectReports({{1, step, false},
                   {2, 2 * step, false},
                   {3, 3 * step, false},
                   {4, 4 * step, false},
                   {5, 1, false},
                   {6, 1, true}},
                  1e-12);
    EXPECT_EQ(reports[4].value, 1.0);  // clamped exactly on the target
}

TEST_F(CoroutineHelperTest, ValueDownFrameTableAndStartsAtOrPastTheTarget) {
    warm(0.25f);
    host->startRoutine(CoroutineHelper::coValueDown(3, 1, 4, recordValue()));
    h.runFrames(4, 0.25f);
    expectReports({{1, 2, false}, {2, 1, false}, {3, 1, true}});

    reports.clear();
    host->startRoutine(CoroutineHelper::coValueDown(5, 5, 1, recordValue()));
    // Starts beyond the target: the report is the target 5, not the start 7, and it comes inside
    // startRoutine without a frame being run.
    host->startRoutine(CoroutineHelper::coValueUp(7, 5, 1, recordValue()));
    expectReports({{5, 5, true}, {5, 5, true}});
}

TEST_F(CoroutineHelperTest, ValueRampFollowsGameTime) {
    warm(0.1f);
    // Set after the warm frame, whose frame time is already fixed, so the first step still moves
    // by 5 * 0.1.
    Time::setTimeScale(0);
    host->startRoutine(CoroutineHelper::coValueUp(0, 1, 5, recordValue()));
    h.runFrames(3, 0.1f);
    Time::setTimeScale(1);
    h.runFrames(2, 0.1f);
    // Frame 1 was warmed at scale 1; frozen frames report the same value.
    expectReports({{1, 0.5, false}, {2, 0.5, false}, {3, 0.5, false}, {4, 0.5, false}, {5, 1, false}, {6, 1, true}},
                  1e-6);
}

TEST_F(CoroutineHelperTest, ValueChangeRunsTheRampAsItsOwnRoutine) {
    warm(0.25f);
    size_t before = engine::Routines::count();
    RoutineHandle change = host->startRoutine(CoroutineHelper::coValueChange(host, 2, 0, 4, recordValue()));
    EXPECT_EQ(engine::Routines::count(), before + 2);  // the composite and its phase
    // Stopping the composite leaves the phase running.
    host->stopRoutine(change);
    // The values go on without the composite: 2 - 4 * 0.25 = 1 in frame 1, then 0, then done.
    h.runFrames(3, 0.25f);
    expectReports({{1, 1, false}, {2, 0, false}, {3, 0, true}});

    reports.clear();
    host->startRoutine(CoroutineHelper::coValueChange(host, 1, 1, 2, recordValue()));  // equal: down, done at once
    expectReports({{4, 1, true}});
}

TEST_F(CoroutineHelperTest, PingPongValueOnceThenEnds) {
    warm(0.25f);
    std::vector<uint64_t> ends;
    RoutineHandle handle = CoroutineHelper::pingPongValue(host, 0, 1, 2, false, recordValue(),
                                                          [&] { ends.push_back(Time::frameCount()); });
    h.runFrames(8, 0.25f);
    // Up, then down, each a routine of its own that the composite awaits. The
    // first phase was started before the composite was listed, so the composite
    // sees it end in the same frame; later phases are seen a frame later.
    expectReports({{1, 0.5, false}, {2, 1, false}, {3, 1, true}, {3, 0.5, false}, {4, 0, false}, {5, 0, true}});
    // The down phase ends in frame 5 and the composite notices in frame 6, where it calls the end
    // callback.
    EXPECT_EQ(ends, std::vector<uint64_t>{6});
    EXPECT_TRUE(handle.isDone());
}

TEST_F(CoroutineHelperTest, PingPongValueLoopsUntilStopped) {
    warm(1.f / 3);
    int ends = 0;
    RoutineHandle handle = CoroutineHelper::pingPongValue(host, 0, 1, 3, true, nullptr, [&] { ++ends; });
    h.runFrames(12, 1.f / 3);
    // While looping, the end callback comes once per round of up and down. The null value callback
    // shows that reports are optional.
    EXPECT_GE(ends, 2);
    host->stopRoutine(handle);
    int seen = ends;
    h.runFrames(12, 1.f / 3);
    EXPECT_EQ(ends, seen);
}

TEST_F(CoroutineHelperTest, EndlessPingPongsWithNothingToDoTakeAFrameEachRound) {
    // Phases that end at once must not spin the loop within a frame.
    int ends = 0;
    int alphaReports = 0;
    host->startRoutine(CoroutineHelper::coPingPongValue(host, 1, 1, 1, true, nullptr, [&] { ++ends; }));
    CoroutineHelper::pingPongAlpha(host, 0, [&](float, bool) { ++alphaReports; });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(alphaReports, 2);
    h.runFrames(3);
    // One round ran inside the start and one in each of three frames; a round of the alpha version
    // makes two done reports.
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(alphaReports, 8);
}

TEST_F(CoroutineHelperTest, FadeFrameTables) {
    // 0.2 s frames at time scale 2: 0.4 s of game time a frame.
    Time::setTimeScale(2);
    warm(0.2f);
    // Fade out raises alpha from 0 to 1, and fade in lowers it from 1 to 0. Here the third step
    // would reach 1.2 and is clamped.
    host->startRoutine(CoroutineHelper::coFadeOutAlpha(1, recordAlpha()));
    h.runFrames(4, 0.2f);
    expectReports({{1, 0.4, false}, {2, 0.8, false}, {3, 1, false}, {4, 1, true}});

    reports.clear();
    host->startRoutine(CoroutineHelper::coFadeInAlpha(1, recordAlpha()));
    h.runFrames(4, 0.2f);
    expectReports({{5, 0.6, false}, {6, 0.2, false}, {7, 0, false}, {8, 0, true}});

    reports.clear();
    // A duration of zero or less skips the ramp: a single done report with the end value, made
    // inside the start.
    host->startRoutine(CoroutineHelper::coFadeInAlpha(0, recordAlpha()));
    host->startRoutine(CoroutineHelper::coFadeOutAlpha(-1, recordAlpha()));
    expectReports({{9, 0, true}, {9, 1, true}});
}

TEST_F(CoroutineHelperTest, PingPongAlphaRunsBothPhasesWithTheirFinalReports) {
    warm(0.25f);
    CoroutineHelper::pingPongAlpha(host, 0.5f, recordAlpha());
    // Begins with the fade in. With a duration of 0.5 s a frame moves alpha by 0.25 / 0.5 = 0.5,
    // so a phase makes two value reports and a done report, and the rounds repeat without an end.
    h.runFrames(8, 0.25f);
    // Phases follow each other as in PingPongValueOnceThenEnds.
    expectReports({{1, 0.5, false},
                   {2, 0, false},
                   {3, 0, true},
                   {3, 0.5, false},
                   {4, 1, false},
                   {5, 1, true},
                   {6, 0.5, false},
                   {7, 0, false},
                   {8, 0, true},
                   {9, 0.5, false}});
    // Only stopping all of the component's routines ends it.
    host->stopAllRoutines();
    h.runFrames(4, 0.25f);
    EXPECT_EQ(reports.size(), 10u);
}

TEST_F(CoroutineHelperTest, LerpFrameTables) {
    struct Case {
        const char* name;
        float runTime;
        int a, b;
        bool scaled;
        float timeScale;
        float dt;
        std::vector<int> expected;
    };
    // With 0.25 s frames the exact values from 0 to 10 are 2.5, 5, 7.5 and 10, reported as 2, 5, 7
    // and 10. The frozen row has six zeros: one from the start and one from each of five frames.
    const std::vector<Case> cases = {
        {"0.3 s frames", 1, 0, 10, true, 1, 0.3f, {3, 6, 9, 10}},
        {"values are truncated", 1, 0, 10, true, 1, 0.25f, {2, 5, 7, 10}},
        {"toward zero when falling", 1, 10, -10, true, 1, 0.25f, {5, 0, -5, -10}},
        {"real time runs at time scale 0", 1, 0, 10, false, 0, 0.25f, {2, 5, 7, 10}},
        {"game time is frozen at time scale 0", 1, 0, 10, true, 0, 0.25f, {0, 0, 0, 0, 0, 0}},
        {"no time, no report", 0, 0, 10, true, 1, 0.25f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale has to be set before the warm frame, because the first step reads the frame
        // time computed there.
        Time::setTimeScale(c.timeScale);
        warm(c.dt);
        std::vector<int> got;
        RoutineHandle r = host->startRoutine(
            CoroutineHelper::coLerp(c.runTime, c.a, c.b, c.scaled, [&](int v) { got.push_back(v); }));
        h.runFrames(5, c.dt);
        EXPECT_EQ(got, c.expected);
        // The frozen routine has not ended by itself. Left running, it would write into got after
        // this iteration has destroyed it.
        host->stopRoutine(r);
    }
}

TEST_F(CoroutineHelperTest, LerpVector3EndsOnTheEndValue) {
    warm(0.25f);
    std::vector<Vector3> got;
    host->startRoutine(
        CoroutineHelper::coLerpVector3(0.5f, {0, 0, 0}, {2, -4, 8}, true, [&](Vector3 v) { got.push_back(v); }));
    h.runFrames(4, 0.25f);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], Vector3(1, -2, 4));
    EXPECT_EQ(got[1], Vector3(2, -4, 8));
}

TEST_F(CoroutineHelperTest, RealTimeWaitRunsWhileGameTimeIsStopped) {
    Time::setTimeScale(0);
    warm(0.25f);
    bool waited = false, delayed = false;
    host->startRoutine(CoroutineHelper::coWaitUnscaleDeltaTimeWait(1));
    RoutineHandle wait = host->startRoutine(CoroutineHelper::coWaitUnscaleDeltaTimeWait(1));
    // A static function taking parameters, because those are copied into the coroutine frame;
    // captures of a lambda would live in the closure, which may be gone by the time the routine
    // resumes.
    struct Waiter {
        static Routine run(RoutineHandle w, bool* flag) {
            co_await w;
            *flag = true;
        }
    };
    host->startRoutine(Waiter::run(wait, &waited));
    host->startRoutine(CoroutineHelper::coDelayAction(0.5f, [&] { delayed = true; }));
    h.runFrames(3, 0.25f);
    EXPECT_FALSE(wait.isDone());
    h.runFrame(0.25f);  // one second of real time since the first step
    EXPECT_TRUE(wait.isDone());
    // An awaiting routine may notice the end a frame later, so it gets one more before the check.
    h.runFrame(0.25f);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(delayed);  // game time has not moved
    Time::setTimeScale(1);
    h.runFrame(0.25f);
    EXPECT_FALSE(delayed);
    h.runFrame(0.25f);
    EXPECT_TRUE(delayed);
}

TEST_F(CoroutineHelperTest, CoolTimeCountsDownOnceASecond) {
    struct Tick {
        uint64_t frame;
        bool done;
        int seconds;
        bool operator==(const Tick&) const = default;
    };
    warm(0.25f);
    std::vector<Tick> got;
    auto record = [&](bool done, int s) { got.push_back({Time::frameCount(), done, s}); };
    // 2.5 s ahead of the clock, which moves with the frames.
    int64_t instant = h.now().ticks() + 25'000'000;
    host->startRoutine(CoroutineHelper::coCoolTime(instant, record));
    h.runFrames(12, 0.25f);
    // Four 0.25 s frames make each game-time second.
    std::vector<Tick> expected = {{1, false, 2}, {5, false, 1}, {9, false, 0}, {13, true, 0}};
    // Remaining time is truncated to whole seconds: 2.5, 1.5 and 0.5 give 2, 1 and 0. The next
    // check finds the instant passed and reports done with 0.
    EXPECT_EQ(got, expected);

    got.clear();
    host->startRoutine(CoroutineHelper::coCoolTime(h.now().ticks() - 35'000'000, record));
    h.runFrames(4, 0.25f);
    // An instant 3.5 s in the past still gets one ordinary report, -3 by truncation toward zero,
    // before done follows a game second later.
    expected = {{13, false, -3}, {17, true, 0}};
    EXPECT_EQ(got, expected);
}

TEST_F(CoroutineHelperTest, CameraShakeGlidesAroundTheStartAndReturns) {
    Entity* camEntity = Entity::create("Main Camera");
    camEntity->setTag("MainCamera");
    camEntity->addComponent<engine::Camera>();
    engine::Transform* cam = camEntity->transform();
    const Vector3 p0(1, 2, -10);
    cam->setPosition(p0);
    // Turned a quarter about z: its right is +y and its up is -x.
    cam->setEulerAngles({0, 0, 90});

    // Shake 1: x = 1, y = 0, s = 0 -> offset = right * 2. Shake 2: x = 0, y = 1, s = 1 -> up * 2.
    engine::Random::setScript({1.f, 0.5f, 0.f, 0.5f, 1.f, 1.f});
    warm(0.125f);
    bool called = false;
    std::vector<Vector3> path;
    // Samples the camera in lateUpdate, once per frame, after the routine has moved it.
    struct Tracker : engine::Component {
        std::vector<Vector3>* path = nullptr;
        void lateUpdate() override { path->push_back(transform()->position()); }
    };
    auto* tracker = camEntity->addComponent<Tracker>();
    tracker->path = &path;
    host->startRoutine(CoroutineHelper::coCameraShake(2, 2, 4, [&] { called = true; }));
    path.push_back(cam->position());  // the first step ran inside the start
    h.runFrames(7, 0.125f);
    EXPECT_FALSE(called);
    h.runFrame(0.125f);
    // Two glides of 0.5 s take up the start and seven frames; the eighth frame puts the camera
    // back and runs the callback.
    EXPECT_TRUE(called);

    ASSERT_EQ(path.size(), 9u);
    // Each glide covers 2 units at 4 units a second: four 0.125 s frames.
    const std::vector<Vector3> expected = {
        {1, 2.5f, -10},    {1, 3, -10}, {1, 3.5f, -10},     {1, 4, -10},  // toward p0 + (0, 2, 0)
        {0.5f, 3.5f, -10}, {0, 3, -10}, {-0.5f, 2.5f, -10}, {-1, 2, -10},  // on to p0 + (-2, 0, 0)
        {1, 2, -10},  // back at p0
    };
    // The second glide goes from (1, 4) to (-1, 2), about 2.83 units, in four frames as well, so a
    // glide lasts 2 / 4 = 0.5 s regardless of the distance covered.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(path[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(path[i].y, expected[i].y, 1e-5f);
        EXPECT_NEAR(path[i].z, expected[i].z, 1e-5f);
    }
}

TEST_F(CoroutineHelperTest, CameraShakeWithoutAMainCameraIsAsserted) {
    LogCapture cap;
    bool called = false;
    RoutineHandle r = host->startRoutine(CoroutineHelper::coCameraShake(3, 1, 1, [&] { called = true; }));
    // The missing camera ends the routine in its first step, before any wait, and the callback is
    // skipped.
    EXPECT_TRUE(r.isDone());
    EXPECT_FALSE(called);
    EXPECT_TRUE(cap.contains("Assertion failed: main camera is null"));
}
