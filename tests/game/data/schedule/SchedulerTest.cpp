/*
 * Checks timed works at two levels: a ScheduleWork stepped by hand, and GameSchedulerManager
 * running its works through the harness's frames. A work adds up clamped frame steps until its
 * interval is reached, then calls back with a count of intervals; a looping work starts a new
 * round, while a one-shot ends and is dropped one pass later. During a pass, creations wait until
 * the pass ends, but removals show at once. The manager, the clock and the frame time are shared
 * state, so each test sets up a Harness before it touches them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "game/data/schedule/GameSchedulerManager.h"

using engine::DateTime;
using engine::TimeSpan;
using engine::testing::Harness;
using engine::testing::LogCapture;

namespace {
// Runs one ScheduleWork update with the given unscaled frame time.
void step(ScheduleWork& w, float dt) {
    // Update takes no argument and reads the frame time from the shared engine state, so it must
    // be set before the call.
    engine::Time::state().unscaledDeltaTime = dt;
    w.Update();
}
}  // namespace

TEST(ScheduleWork, FrameStepIsClampedScaledAndRoundedToMilliseconds) {
    struct Case {
        float dt, speed;
        int64_t ms;
    };
    // The frame time is held between 0 and 0.2 s before the speed is applied: 0.25 s at speed 2
    // gives 0.2 x 2 = 400 ms, not 500. Rounding comes last, so 1/60 s = 16.67 ms counts as 17 and
    // 0.4 ms is lost altogether.
    for (auto c : std::vector<Case>{{1.0f / 60, 1, 17},
                                    {1.0f, 1, 200},
                                    {0.25f, 2, 400},
                                    {0.0005f, 1, 1},
                                    {0.0004f, 1, 0},
                                    {-0.5f, 1, 0},
                                    {0.1f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.dt) + " x" + std::to_string(c.speed));
        // A millisecond is 10000 ticks.
        EXPECT_EQ(ScheduleWork::frameStep(c.dt, c.speed).ticks(), c.ms * 10000);
    }
}

// The frame number follows from the rounding: each frame counts as 17 ms, so 3529 frames make
// 59993 ms, just short of the 60000 needed, and frame 3530 makes 60010. With unrounded 1/60 s
// frames it would take 3600.
TEST(ScheduleWork, OneShotOfSixtySecondsReachesOnFrame3530AndIsRemovedNextFrame) {
    Harness h;
    // The clock stands still, so the work can only get there by its accumulated frame steps.
    h.setClockFollowsFrames(false);
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    std::vector<std::pair<uint64_t, int>> calls;
    m->CreateScheduler(
        eScheduler::RespawnFish, 7, engine::Clock::now(), TimeSpan::fromSeconds(60),
        [&](int n) {
            calls.push_back({engine::Time::frameCount(), n});
        },
        false);
    const uint64_t first = engine::Time::frameCount();  // the routine's first pass ran at once
    h.runFrames(3529);
    EXPECT_TRUE(calls.empty());
    h.runFrame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first - first, 3530u);
    // 60010 ms over an interval of 60000 ms rounds to one interval.
    EXPECT_EQ(calls[0].second, 1);
    ASSERT_NE(m->GetScheduleWork(eScheduler::RespawnFish, 7), nullptr) << "ended, removed one pass later";
    h.runFrame();
    EXPECT_EQ(m->GetScheduleWork(eScheduler::RespawnFish, 7), nullptr);
    EXPECT_EQ(calls.size(), 1u);
}

TEST(ScheduleWork, LoopCarriesTheOvershootFromTheClocksTime) {
    Harness h;
    DateTime t0(2026, 3, 1, 8, 0, 0);
    h.setNow(t0);
    std::vector<int> calls;
    ScheduleWork w(
        t0, TimeSpan::fromSeconds(10), [&](int n) { calls.push_back(n); }, true);
    // A step counts for at most 0.2 s, so ten seconds have to be built up from many small ones.
    for (int i = 0; i < 49; ++i) step(w, 0.2f);  // 9.8 s
    step(w, 0.18f);  // 9.98 s
    EXPECT_TRUE(calls.empty());
    // The clock jumps to 30 s while only about 10 s have accumulated, to tell the two time sources
    // apart: the new round must start at the clock's time, not at t0 plus the interval.
    h.setNow(t0.addSeconds(30));
    step(w, 0.2f);  // 10.18 s: reached with 0.18 s over
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_FALSE(w.IsEnd());
    // 10.18 s less the 10 s interval leaves 0.18 s, which counts towards the next round.
    EXPECT_EQ(w.AccumulateDeltaTime(), TimeSpan::fromMilliseconds(180));
    EXPECT_EQ(w.StartTime(), t0.addSeconds(30));
    // Start plus interval, 30 + 10; the carried 0.18 s is not taken off this time.
    EXPECT_EQ(w.ReachTime(), t0.addSeconds(40));
    // A callback that ends its own looping work stops the loop.
    ScheduleWork* self = nullptr;
    // The callback has to name the work it belongs to, which does not exist yet. It captures the
    // pointer by reference, and the pointer must be set before the first step.
    ScheduleWork e(
        t0, TimeSpan::fromMilliseconds(100), [&](int) { self->setIsEnd(true); }, true);
    self = &e;
    step(e, 0.2f);
    EXPECT_TRUE(e.IsEnd());
    // The clock still stands at t0 + 30 s, so a new round would have moved the start.
    EXPECT_EQ(e.StartTime(), t0) << "no new round";
}

TEST(ScheduleWork, CatchUpCountsWholeIntervalsAndCallsNothingForZero) {
    Harness h;
    DateTime t0(2026, 3, 1, 8, 0, 0);
    h.setNow(t0);
    ScheduleWork w(t0, TimeSpan::fromSeconds(1), nullptr, true);
    // Counts completed intervals between the work's start and the given time, rounding down: 2.99
    // s gives 2. A time before the start gives 0, not a negative count.
    EXPECT_EQ(w.CalcSyncWork(t0.addSeconds(2.99)), 2);
    EXPECT_EQ(w.CalcSyncWork(t0.addSeconds(0.9)), 0);
    EXPECT_EQ(w.CalcSyncWork(t0.addSeconds(-5)), 0);
    std::vector<int> calls;
    ScheduleWork s(
        t0, TimeSpan::fromSeconds(1), [&](int n) { calls.push_back(n); }, false);
    s.SyncWork(t0.addSeconds(0.9));
    EXPECT_TRUE(calls.empty());
    // Three missed intervals make one call with 3, not three calls.
    s.SyncWork(t0.addSeconds(3));
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_FALSE(s.IsEnd()) << "SyncWork leaves the work as it is";
    // With a zero interval there is nothing to divide by: any time after the start counts as one,
    // and a work with no time accumulated counts as zero.
    ScheduleWork zero(t0, TimeSpan::zero(), nullptr, false);
    EXPECT_EQ(zero.CalcSyncWork(t0.addSeconds(0.001)), 1);
    EXPECT_EQ(zero.CalcWork(), 0);
}

TEST(ScheduleWork, CalcWorkRoundsHalvesToEven) {
    Harness h;
    DateTime t0(2026, 3, 1, 8, 0, 0);
    h.setNow(t0);
    // A 0.08 s interval reached by one 0.2 s step: 2.5 intervals -> 2.
    std::vector<int> got;
    // Two halves are needed to pin the rule down. Rounding half up would turn 2.5 into 3, and
    // rounding down would turn 3.5 into 3; only rounding to even gives 2 and 4. This differs from
    // CalcSyncWork, which rounds down.
    ScheduleWork a(
        t0, TimeSpan::fromMilliseconds(80), [&](int n) { got.push_back(n); }, false);
    step(a, 0.2f);
    // A 0.04 s interval reached by one 0.14 s step: 3.5 intervals -> 4.
    ScheduleWork b(
        t0, TimeSpan::fromMilliseconds(40), [&](int n) { got.push_back(n); }, false);
    step(b, 0.14f);
    EXPECT_EQ(got, (std::vector<int>{2, 4}));
}

TEST(ScheduleWork, SyncTimeRebasesOnTheClock) {
    Harness h;
    DateTime now(2026, 3, 1, 8, 0, 0);
    h.setNow(now);
    ScheduleWork once(now.addSeconds(-90), TimeSpan::fromSeconds(60), nullptr, false);
    // The work began 90 s ago and lasts 60 s, so its end has already passed and a one-shot is
    // over.
    once.SyncTime(once.StartTime());
    EXPECT_TRUE(once.IsEnd());

    ScheduleWork loop(now.addSeconds(-90), TimeSpan::fromSeconds(60), nullptr, true);
    loop.SyncTime(loop.StartTime());
    EXPECT_FALSE(loop.IsEnd());
    // Of the 90 s elapsed, one whole round of 60 s is dropped and 30 s remain as progress. The
    // start keeps its old value.
    EXPECT_EQ(loop.AccumulateDeltaTime(), TimeSpan::fromSeconds(30));
    EXPECT_EQ(loop.StartTime(), now.addSeconds(-90));

    ScheduleWork future(now.addSeconds(500), TimeSpan::fromSeconds(60), nullptr, false);
    future.SyncTime(future.StartTime());
    // A start that lies ahead of the clock is pulled back to now with no progress, so the work
    // waits one interval, 60 s, and not 560 s.
    EXPECT_EQ(future.StartTime(), now);
    EXPECT_EQ(future.AccumulateDeltaTime(), TimeSpan::zero());
    EXPECT_EQ(future.ReachTime(), now.addSeconds(60));
    EXPECT_FALSE(future.IsEnd());
}

TEST(ScheduleWork, PausedWorksDoNotAdvanceAndSetPauseSkipsEndedOnes) {
    Harness h;
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    auto now = engine::Clock::now();
    m->CreateScheduler(eScheduler::HeartCollectTime, 1, now, TimeSpan::fromSeconds(5), nullptr, true);
    m->CreateScheduler(eScheduler::HeartCollectTime, 2, now, TimeSpan::fromSeconds(5), nullptr, true);
    // Work 2 is ended before the pause, so SetPause meets both a live and an ended work of the
    // kind.
    m->EndScheduleWork(eScheduler::HeartCollectTime, 2);
    m->SetPause(true, eScheduler::HeartCollectTime);
    h.runFrames(10);
    auto* w1 = m->GetScheduleWork(eScheduler::HeartCollectTime, 1);
    ASSERT_NE(w1, nullptr);
    EXPECT_TRUE(w1->Pause());
    EXPECT_EQ(w1->AccumulateDeltaTime(), TimeSpan::zero());
    m->SetPause(false, eScheduler::HeartCollectTime);
    h.runFrames(3);
    // Only the three frames after the pause count, at 17 ms each; the ten paused ones are not made
    // up for.
    EXPECT_EQ(w1->AccumulateDeltaTime(), TimeSpan::fromMilliseconds(51));
}

TEST(SchedulerManager, DuplicateKeysAndCreationsDuringThePass) {
    Harness h;
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    auto now = engine::Clock::now();
    std::vector<std::string> log;
    // One 17 ms frame is enough to reach a 10 ms interval. The callback then asks for a work of a
    // new kind and for another work of its own kind, and looks both up at once: neither exists
    // until the pass has ended.
    m->CreateScheduler(
        eScheduler::RespawnChest, 1, now, TimeSpan::fromMilliseconds(10),
        [&](int) {
            log.push_back("reach");
            m->CreateScheduler(eScheduler::BuildBoat, 5, engine::Clock::now(), TimeSpan::fromSeconds(9), nullptr,
                               false);
            m->CreateScheduler(eScheduler::RespawnChest, 2, engine::Clock::now(), TimeSpan::fromSeconds(9), nullptr,
                               false);
            log.push_back(m->GetScheduler(eScheduler::BuildBoat) ? "kind now" : "kind later");
            log.push_back(m->GetScheduleWork(eScheduler::RespawnChest, 2) ? "work now" : "work later");
        },
        false);
    // The key is already taken within this kind, so the call changes nothing and the first work
    // keeps its 10 ms interval.
    m->CreateScheduler(eScheduler::RespawnChest, 1, now, TimeSpan::fromSeconds(99), nullptr, false);
    EXPECT_EQ(m->GetScheduleWork(eScheduler::RespawnChest, 1)->IntervalTime(), TimeSpan::fromMilliseconds(10));
    h.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"reach", "kind later", "work later"}));
    EXPECT_NE(m->GetScheduleWork(eScheduler::BuildBoat, 5), nullptr);
    EXPECT_NE(m->GetScheduleWork(eScheduler::RespawnChest, 2), nullptr);
    ASSERT_EQ(m->GetSchedulerCount(), 2);
    // The deferred kind is appended after the existing one.
    EXPECT_EQ(m->GetSchedulerEnumerator()[1].type, eScheduler::BuildBoat);
}

TEST(SchedulerManager, RemovalFromInsideACallbackIsSafe) {
    Harness h;
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    auto now = engine::Clock::now();
    int reached = 0;
    // Work 1 removes itself and work 2 from its callback; work 3 keeps running.
    m->CreateScheduler(
        eScheduler::RespawnItem, 1, now, TimeSpan::fromMilliseconds(10),
        [&](int) {
            ++reached;
            m->RemoveScheduleWork(eScheduler::RespawnItem, 1);
            m->RemoveScheduleWork(eScheduler::RespawnItem, 2);
            // The removal shows in lookups at once, even though the pass is still going.
            EXPECT_EQ(m->GetScheduleWork(eScheduler::RespawnItem, 2), nullptr);
        },
        true);
    m->CreateScheduler(
        eScheduler::RespawnItem, 2, now, TimeSpan::fromMilliseconds(10), [&](int) { ++reached; }, true);
    m->CreateScheduler(eScheduler::RespawnItem, 3, now, TimeSpan::fromSeconds(100), nullptr, true);
    h.runFrames(3);
    // Work 1 loops and work 2 was due in the same frame, yet only one callback runs: neither may
    // be updated after its removal.
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(m->GetScheduleWorkCount(eScheduler::RespawnItem), 1);
    EXPECT_NE(m->GetScheduleWork(eScheduler::RespawnItem, 3), nullptr);
    // A callback that disposes everything.
    m->CreateScheduler(
        eScheduler::AdsFeed, 1, engine::Clock::now(), TimeSpan::fromMilliseconds(10), [&](int) { m->Dispose(); },
        false);
    h.runFrames(2);
    // Dispose also takes work 3, which was still far from its end.
    EXPECT_EQ(m->getAllScheduleWorkCount(), 0);
}

TEST(SchedulerManager, DisposeEmptiesAllKindsAndTheRoutineGoesOn) {
    Harness h;
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    auto now = engine::Clock::now();
    m->CreateScheduler(eScheduler::BuildBoat, 1, now, TimeSpan::fromSeconds(5), nullptr, false);
    m->CreateScheduler(eScheduler::MakeIngredient, 1, now, TimeSpan::fromSeconds(5), nullptr, false);
    m->Dispose();
    EXPECT_EQ(m->GetSchedulerCount(), 0);
    // Dispose drops the works but not the routine that updates them, so later creations run
    // without another Initialize.
    EXPECT_TRUE(m->updateRoutine().isRunning());
    int reached = 0;
    m->CreateScheduler(
        eScheduler::BuildBoat, 1, engine::Clock::now(), TimeSpan::fromMilliseconds(30), [&](int n) { reached += n; },
        false);
    // The 30 ms interval needs two frames, 17 + 17 = 34 ms. That is 1.13 intervals, which rounds
    // to 1, so adding n gives exactly 1.
    h.runFrames(2);
    EXPECT_EQ(reached, 1);
}

TEST(SchedulerManager, UnknownKindsDoNothing) {
    Harness h;
    auto* m = GameSchedulerManager::instance();
    EXPECT_EQ(m->GetScheduleWork(eScheduler::Radar, 1), nullptr);
    EXPECT_EQ(m->GetScheduleWorkCount(eScheduler::Radar), 0);
    m->SetPause(true, eScheduler::Radar);
    m->SyncSchedulerWorks(eScheduler::Radar);
    m->RemoveScheduleWork(eScheduler::Radar, 1);
    m->RemoveScheduler(eScheduler::Radar);
    // None of the calls above may create the kind as a side effect.
    EXPECT_EQ(m->GetSchedulerCount(), 0);
}

// Works of three kinds reaching in the same pass; a callback removes a kind
// (its own, an earlier or a later one) or a work of its own kind. Every work
// still listed is updated in that pass.
TEST(SchedulerManager, RemovalDuringThePassSkipsNoOtherKindOrWork) {
    struct Case {
        const char* name;
        int remover;  // the key whose callback removes
        eScheduler removedKind;  // the kind removed, or ...
        int removedWork;  // ... the work of RespawnFish removed (0: a whole kind)
        std::vector<std::string> reached;
    };
    // The works are listed as fish 1 to 3, then chest, then item. When a callback removes an entry
    // at or before the current position, the rest move up, and a plain index would step over the
    // next one. Hence item 1 is expected in each case, and fish 3 too unless its kind was removed
    // before its turn.
    const std::vector<Case> cases = {
        {"a kind removes itself", 1, eScheduler::RespawnFish, 0, {"fish 1", "chest 1", "item 1"}},
        {"a later kind removes an earlier one",
         21,
         eScheduler::RespawnFish,
         0,
         {"fish 1", "fish 2", "fish 3", "chest 1", "item 1"}},
        {"an earlier kind removes a later one",
         1,
         eScheduler::RespawnChest,
         0,
         {"fish 1", "fish 2", "fish 3", "item 1"}},
        {"a work removes an earlier one of its kind",
         2,
         eScheduler::RespawnFish,
         1,
         {"fish 1", "fish 2", "fish 3", "chest 1", "item 1"}},
        {"a work removes itself", 2, eScheduler::RespawnFish, 2, {"fish 1", "fish 2", "fish 3", "chest 1", "item 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        auto* m = GameSchedulerManager::instance();
        m->Initialize();
        std::vector<std::string> reached;
        auto add = [&](eScheduler kind, int key, const std::string& name) {
            // kind, key and name are captured by value because they are parameters of add, which
            // has returned by the time the callback runs.
            m->CreateScheduler(
                kind, key, engine::Clock::now(), TimeSpan::fromMilliseconds(10),
                [&, kind, key, name](int) {
                    reached.push_back(name);
                    if (key != c.remover) return;
                    if (c.removedWork == 0) m->RemoveScheduler(c.removedKind);
                    else m->RemoveScheduleWork(eScheduler::RespawnFish, c.removedWork);
                },
                false);
        };
        add(eScheduler::RespawnFish, 1, "fish 1");
        add(eScheduler::RespawnFish, 2, "fish 2");
        add(eScheduler::RespawnFish, 3, "fish 3");
        // The callback compares only the key with remover, so keys must differ across the kinds as
        // well.
        add(eScheduler::RespawnChest, 21, "chest 1");
        add(eScheduler::RespawnItem, 31, "item 1");
        // A single frame of 17 ms brings all five works past their 10 ms together, so the removal
        // happens while others are still waiting their turn.
        h.runFrame();
        EXPECT_EQ(reached, c.reached);
        // The removed kind is gone, the others carry on; nothing is left deferred.
        if (c.removedWork == 0) {
            EXPECT_EQ(m->GetScheduler(c.removedKind), nullptr);
        }
        EXPECT_FALSE(m->isUpdating());
    }
}

// A callback that throws: logged, its work removed, the pass ends there, and
// the scheduler goes on next frame with creations made as before.
TEST(SchedulerManager, AWorkThatThrowsIsLoggedAndRemovedAndThePassEnds) {
    // This work loops, so it would stay listed after a normal callback; its absence afterwards is
    // due to the throw.
    Harness h;
    engine::testing::LogCapture log;
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    std::vector<std::string> reached;
    auto now = engine::Clock::now();
    m->CreateScheduler(
        eScheduler::RespawnFish, 1, now, TimeSpan::fromMilliseconds(10),
        [&](int) {
            reached.push_back("fish 1");
            m->CreateScheduler(eScheduler::BuildBoat, 9, engine::Clock::now(), TimeSpan::fromSeconds(5), nullptr,
                               false);
            throw std::runtime_error("broken callback");
        },
        true);
    m->CreateScheduler(
        eScheduler::RespawnFish, 2, now, TimeSpan::fromMilliseconds(10), [&](int) { reached.push_back("fish 2"); },
        false);
    m->CreateScheduler(
        eScheduler::RespawnChest, 1, now, TimeSpan::fromMilliseconds(10), [&](int) { reached.push_back("chest 1"); },
        false);
    h.runFrame();
    // Fish 2 and chest 1 were due in this frame too, but the pass stopped before their turn.
    EXPECT_EQ(reached, std::vector<std::string>{"fish 1"});
    EXPECT_TRUE(log.contains("broken callback"));
    EXPECT_TRUE(log.contains("work 1"));
    EXPECT_EQ(m->GetScheduleWork(eScheduler::RespawnFish, 1), nullptr);
    EXPECT_FALSE(m->isUpdating());
    EXPECT_TRUE(m->updateRoutine().isRunning());
    // The creation asked for before the throw was made when the pass ended.
    EXPECT_NE(m->GetScheduleWork(eScheduler::BuildBoat, 9), nullptr);
    // Creations now are immediate, and the rest of the works run next frame.
    m->CreateScheduler(eScheduler::AdsFeed, 3, engine::Clock::now(), TimeSpan::fromSeconds(5), nullptr, false);
    EXPECT_NE(m->GetScheduleWork(eScheduler::AdsFeed, 3), nullptr);
    h.runFrame();
    // The two works left over are reached one frame late, and fish 1 does not come round again.
    EXPECT_EQ(reached, (std::vector<std::string>{"fish 1", "fish 2", "chest 1"}));
}

// Starts and intervals that would reach past the calendar's end (as a
// damaged save can hold): refused with a log, never thrown at the caller.
TEST(SchedulerManager, TimesOutsideTheCalendarAreRefusedWithALog) {
    Harness h;
    LogCapture log;
    auto* m = GameSchedulerManager::instance();
    m->Initialize();
    // Two hours after 23:00 on the last day of year 9999 falls in year 10000, which the calendar
    // cannot hold.
    const DateTime nearEnd(9999, 12, 31, 23, 0, 0);
    m->CreateScheduler(eScheduler::RespawnChest, 1, nearEnd, TimeSpan::fromHours(2), nullptr, false);
    m->CreateScheduler(eScheduler::RespawnChest, 2, engine::Clock::now(), TimeSpan::maxValue(), nullptr, false);
    EXPECT_EQ(m->GetScheduleWork(eScheduler::RespawnChest, 1), nullptr);
    EXPECT_EQ(m->GetScheduleWork(eScheduler::RespawnChest, 2), nullptr);
    EXPECT_EQ(log.count("outside the calendar"), 2u);

    // A long work: changes that would leave the calendar keep its times.
    const TimeSpan longInterval = TimeSpan::fromDays(365.0 * 7000);
    // 7000 years of 365 days still fit when counted from the harness's present, so this creation
    // succeeds and gives the later changes a work to act on.
    m->CreateScheduler(eScheduler::RespawnChest, 3, engine::Clock::now(), longInterval, nullptr, true);
    ScheduleWork* w = m->GetScheduleWork(eScheduler::RespawnChest, 3);
    ASSERT_NE(w, nullptr);
    const DateTime start = w->StartTime(), reach = w->ReachTime();
    // Clears the two creation refusals, so the count below covers only the four calls that follow.
    log.clear();
    w->increaseTime(TimeSpan::fromDays(365.0 * 1000));
    // Taking away the smallest span would lengthen the work beyond any date.
    w->reductTime(TimeSpan::minValue());
    // Moves the clock so far ahead that Reset, which starts again from now, would also end past
    // year 9999: 9500 plus nearly 7000 years. The SyncTime call fails in the same way from its
    // start in 9000.
    h.setNow(DateTime(9500, 1, 1));
    w->SyncTime(DateTime(9000, 1, 1));
    w->Reset();
    EXPECT_EQ(log.count("refused"), 4u);
    // A refused change must leave start, reach and interval as they were, with none of the three
    // partly updated.
    EXPECT_EQ(w->StartTime(), start);
    EXPECT_EQ(w->ReachTime(), reach);
    EXPECT_EQ(w->IntervalTime(), longInterval);
    h.runFrames(2);
    EXPECT_TRUE(m->updateRoutine().isRunning());
}
