/*
 * Checks three ways of running work later: a message queue advanced by frames, one drained by
 * explicit update calls, and a worker thread with its own loop. In the frame tests a message
 * enters through addMsg, leaves the queue as the harness runs frames, waits out its delay or phase
 * and then acts, and the test compares the trace it leaves with the engine clocks. Both managers
 * are reached through instance(), so tests start them with initialize and clear them with Dispose.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/testing/Harness.h"
#include "framework/core/msg/FrameMsgManager.h"
#include "framework/core/msg/ThreadMsgManager.h"
#include "framework/core/msg/ThreadWorker.h"

using engine::testing::Harness;
using engine::testing::LogCapture;
using TLib::eMsgUpdateType;

class TestMsgManager : public TLib::FrameMsgManager<TestMsgManager> {};
class TestThreadMsgManager : public TLib::ThreadMsgManager<TestThreadMsgManager> {};

namespace {

// When and where a message acted.
struct Acted {
    int id;
    uint64_t frame;
    double time;
    double realTime;
    bool mainThread;
};

// Appends a record to the caller's vector when it acts. The vector is held by reference without a
// lock, so it must outlive the message.
class RecordMsg : public TLib::Msg {
public:
    RecordMsg(std::vector<Acted>& out, int id, float delay, eMsgUpdateType phase = eMsgUpdateType::None,
              bool scaled = false, int priority = 0)
        : Msg(priority, delay), m_out(out), m_id(id) {
        updateType = phase;
        isScaledTime = scaled;
    }
    void action() override {
        m_out.push_back({m_id, engine::Time::frameCount(), engine::Time::time(), engine::Time::realtimeSinceStartup(),
                         engine::Application::isMainThread()});
    }

private:
    std::vector<Acted>& m_out;
    int m_id;
};

class FnMsg : public TLib::Msg {
public:
    FnMsg(std::function<void()> fn, float delay = 0.f) : Msg(0, delay), m_fn(std::move(fn)) {}
    void action() override { m_fn(); }

private:
    std::function<void()> m_fn;
};

std::vector<int> ids(const std::vector<Acted>& acted) {
    std::vector<int> out;
    for (auto& a : acted) out.push_back(a.id);
    return out;
}

// Notes the frame of its last update, to tell a fixed step (before update) from the rest.
class UpdateProbe : public engine::Component {
public:
    // Compared with frameCount() inside a message: a smaller value means this frame's update has
    // not run yet, an equal one means it has.
    uint64_t lastUpdateFrame = 0;
    void update() override { lastUpdateFrame = engine::Time::frameCount(); }
};

// The harness is a member, so it exists before SetUp fetches the manager. Passing 3 to initialize
// does not raise the release rate: one queued message still leaves per frame.
class FrameMsgManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mgr = TestMsgManager::instance();
        mgr->initialize(3);
    }
    Harness h;
    TestMsgManager* mgr = nullptr;
    std::vector<Acted> acted;
};

}  // namespace

// A delay of zero or below, with no phase, skips the queue: both messages have acted when addMsg
// returns. A null message is logged as a failed assertion and not counted.
TEST_F(FrameMsgManagerTest, ImmediateMessageActsInsideAddMsg) {
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 1, 0.f));
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 2, -1.f));
    EXPECT_EQ(ids(acted), (std::vector<int>{1, 2}));
    EXPECT_EQ(mgr->msgCount(), 0u);
    LogCapture cap;
    mgr->addMsg(nullptr);
    EXPECT_EQ(cap.texts(), std::vector<std::string>{"Assertion failed:"});
    EXPECT_EQ(mgr->msgCount(), 0u);
}

// The 1 s delay starts when a message leaves the queue, not when it is posted. Message 1 leaves in
// frame 1 and message 3 in frame 3, so they act in successive frames although posted together.
TEST_F(FrameMsgManagerTest, OneQueuedMessageLeavesPerFrameOldestFirst) {
    // Priority plays no part in the order.
    for (int i = 1; i <= 3; ++i)
        mgr->addMsg(std::make_shared<RecordMsg>(acted, i, 1.f, eMsgUpdateType::None, false, 10 * i));
    EXPECT_EQ(mgr->msgCount(), 3u);
    std::vector<size_t> counts;
    std::vector<double> leftAt(3);
    for (int f = 0; f < 3; ++f) {
        h.runFrame(0.1f);
        counts.push_back(mgr->msgCount());
        leftAt[f] = engine::Time::realtimeSinceStartup();
    }
    EXPECT_EQ(counts, (std::vector<size_t>{2, 1, 0}));
    h.runFrames(12, 0.1f);
    ASSERT_EQ(ids(acted), (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i) {
        // A delay can end only when a frame runs, so the wait may be off by one 0.1 s frame; the
        // extra 0.0001 absorbs rounding.
        EXPECT_NEAR(acted[i].realTime - leftAt[i], 1.0, 0.1001) << i;
        EXPECT_EQ(acted[i].frame, acted[0].frame + i);
    }
}

// isScaledTime picks the clock for the 2 s delay. The 60 frames last 3 s of real time, which is 3
// s of game time at scale 1, 1.5 s at 0.5 and none at 0, so the last two scaled messages must
// still be waiting. At full speed again they reach 4.5 s and 3 s and act.
TEST_F(FrameMsgManagerTest, DelaysRunOnScaledOrRealTime) {
    struct Case {
        const char* name;
        bool scaled;
        float timeScale;
        bool acts;  // within 3 s of frames
    };
    const Case cases[] = {{"scaled, frozen", true, 0.f, false},
                          {"scaled, normal", true, 1.f, true},
                          {"scaled, half speed", true, 0.5f, false},
                          {"real, frozen", false, 0.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        acted.clear();
        engine::Time::setTimeScale(c.timeScale);
        mgr->addMsg(std::make_shared<RecordMsg>(acted, 1, 2.f, eMsgUpdateType::None, c.scaled));
        h.runFrame(0.05f);  // released
        // The clocks are read after the releasing frame because the delay counts from there;
        // reading them before addMsg would add that frame to the wait.
        const double releasedReal = engine::Time::realtimeSinceStartup();
        const double releasedGame = engine::Time::time();
        h.runFrames(60, 0.05f);
        ASSERT_EQ(acted.size(), c.acts ? 1u : 0u);
        if (c.acts) {
            const double waited = c.scaled ? acted[0].time - releasedGame : acted[0].realTime - releasedReal;
            EXPECT_NEAR(waited, 2.0, 0.051);
        }
        // The frozen or slowed one still acts once game time has moved far enough.
        engine::Time::setTimeScale(1.f);
        h.runFrames(60, 0.05f);
        EXPECT_EQ(acted.size(), 1u);
    }
}

// The fixed step comes first in a frame, then the release from the queue, then the end of the
// frame. A fixed-phase message is therefore released too late for the current step and acts one
// frame later, while a late-phase one acts in the frame that releases it.
TEST_F(FrameMsgManagerTest, PhasesWaitForTheFixedStepOrTheEndOfTheFrame) {
    auto* probe = engine::Entity::create("Probe")->addComponent<UpdateProbe>();
    h.runFrame(0.02f);  // 0.02 s frames: one fixed step in each
    auto fixedMsg = std::make_shared<FnMsg>([&] {
        acted.push_back({3, engine::Time::frameCount(), 0, 0, true});
        EXPECT_LT(probe->lastUpdateFrame, engine::Time::frameCount());  // in the fixed step, before update
    });
    // The phase must be set before addMsg, since a message with zero delay and no phase acts
    // inside that call.
    fixedMsg->updateType = eMsgUpdateType::FixedUpdate;
    mgr->addMsg(fixedMsg);
    h.runFrame(0.02f);  // leaves the queue after this frame's fixed step
    const uint64_t released = engine::Time::frameCount();
    EXPECT_EQ(mgr->msgCount(), 0u);
    EXPECT_TRUE(acted.empty());
    h.runFrame(0.02f);
    ASSERT_EQ(ids(acted), std::vector<int>{3});
    EXPECT_EQ(acted[0].frame, released + 1);

    acted.clear();
    auto lateMsg = std::make_shared<FnMsg>([&] {
        acted.push_back({4, engine::Time::frameCount(), 0, 0, true});
        EXPECT_EQ(probe->lastUpdateFrame, engine::Time::frameCount());  // after this frame's update
    });
    lateMsg->updateType = eMsgUpdateType::LateUpdate;
    mgr->addMsg(lateMsg);
    h.runFrame(0.02f);  // released and acted at the end of the same frame
    EXPECT_EQ(ids(acted), std::vector<int>{4});

    // No fixed step runs at time scale 0, so a fixed-phase message waits.
    acted.clear();
    engine::Time::setTimeScale(0.f);
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 5, 0.f, eMsgUpdateType::FixedUpdate));
    h.runFrames(5, 0.02f);
    EXPECT_TRUE(acted.empty());
    engine::Time::setTimeScale(1.f);
    h.runFrame(0.02f);
    EXPECT_EQ(ids(acted), std::vector<int>{5});
}

// Dispose drops a message whether it is queued or already counting down, and stops the releases.
// addMsg still accepts messages in that state, so message 3 stays queued until initialize.
TEST_F(FrameMsgManagerTest, DisposeDropsQueuedAndWaitingMessages) {
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 1, 0.5f));
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 2, 0.5f));
    h.runFrame();  // 1 waits in its routine, 2 is queued
    EXPECT_EQ(mgr->msgCount(), 1u);
    mgr->Dispose();
    EXPECT_EQ(mgr->msgCount(), 0u);
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 3, 0.1f));
    h.runFrames(60);
    EXPECT_TRUE(acted.empty());  // nothing is processed until initialize
    EXPECT_EQ(mgr->msgCount(), 1u);
    mgr->initialize(1);  // processing again; the first release happens in this call
    EXPECT_EQ(mgr->msgCount(), 0u);
    h.runFrames(60);
    EXPECT_EQ(ids(acted), std::vector<int>{3});
}

// The short delays send both messages through the queue, so the exception is thrown while a frame
// runs and not inside the test's own addMsg call.
TEST_F(FrameMsgManagerTest, FailingActionDoesNotStopTheQueue) {
    LogCapture cap;
    mgr->addMsg(std::make_shared<FnMsg>([] { throw std::runtime_error("msg boom"); }, 0.01f));
    mgr->addMsg(std::make_shared<RecordMsg>(acted, 2, 0.01f));
    h.runFrames(10);
    EXPECT_TRUE(cap.contains("msg boom"));
    EXPECT_EQ(ids(acted), std::vector<int>{2});
}

TEST_F(FrameMsgManagerTest, ImmediateMessageFromAnotherThreadActsOnTheMainThread) {
    std::thread poster([&] { mgr->addMsg(std::make_shared<RecordMsg>(acted, 1, 0.f)); });
    // Joining first proves the post is complete, so an empty record means the action was deferred,
    // not that the thread was slow.
    poster.join();
    EXPECT_TRUE(acted.empty());  // not on the posting thread
    EXPECT_EQ(mgr->msgCount(), 0u);
    h.runFrame();
    ASSERT_EQ(acted.size(), 1u);
    EXPECT_TRUE(acted[0].mainThread);
}

TEST_F(FrameMsgManagerTest, QueuedMessagesFromManyThreadsAreCountedAndActOnTheMainThread) {
    constexpr int kThreads = 4, kEach = 50;
    std::atomic<int> actedCount{0};
    std::atomic<int> offMain{0};
    std::vector<size_t> seenCounts;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                mgr->addMsg(std::make_shared<FnMsg>(
                    [&] {
                        ++actedCount;
                        if (!engine::Application::isMainThread()) ++offMain;
                    },
                    0.001f));
        });
    }
    // The main thread keeps releasing and reading the count while the others post.
    for (int f = 0; f < 20; ++f) {
        h.runFrame();
        seenCounts.push_back(mgr->msgCount());
    }
    for (auto& p : posters) p.join();
    // With the posters joined no new message can arrive. At one release per frame 200 messages
    // need at most 200 more frames, so the bound of 410 leaves room for delays and turns a lost
    // message into a failure instead of a hang.
    ASSERT_TRUE(h.runUntil([&] { return actedCount == kThreads * kEach; }, 2 * kThreads * kEach + 10));
    EXPECT_EQ(mgr->msgCount(), 0u);
    EXPECT_EQ(offMain.load(), 0);
    // The count is unsigned, so a decrement below zero would show as a huge number and break this
    // bound of 200.
    for (size_t c : seenCounts) EXPECT_LE(c, static_cast<size_t>(kThreads * kEach));
}

// One update call acts on at most count messages, oldest first, and warns when too many are left.
// With count 2, seven queued leave 5 and stay quiet, while eight leave 6 and warn.
TEST(ThreadMsgManager, DrainsItsCountPerCallAndWarnsWhenFarBehind) {
    struct Case {
        int count;
        int queued;
        size_t actedFirstCall;
        bool warns;
    };
    const Case cases[] = {{2, 7, 2, false}, {2, 8, 2, true}, {3, 2, 2, false}, {1, 0, 0, false}, {2, 9, 2, true}};
    auto* mgr = TestThreadMsgManager::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.queued));
        // The cases share one instance, and messages refer to the local order vector of their
        // case, so leftovers (five after 2/7) must be dropped before the next update.
        mgr->Dispose();
        mgr->initialize(c.count);
        std::vector<int> order;
        for (int i = 0; i < c.queued; ++i)
            mgr->addMsg(std::make_shared<FnMsg>([&order, i] { order.push_back(i); }, 5.f));  // delay is not looked at
        LogCapture cap;
        mgr->update();
        EXPECT_EQ(order.size(), c.actedFirstCall);
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
        const std::string warning = "Over thread msg count " + std::to_string(c.queued - c.actedFirstCall) +
                                    ", oneTimeProcessCount " + std::to_string(c.count);
        EXPECT_EQ(cap.count(warning), c.warns ? 1u : 0u);
        EXPECT_EQ(cap.lines().size(), c.warns ? 1u : 0u);
    }
    EXPECT_EQ(TestThreadMsgManager::instance(), mgr);
}

// An exception ends the update call and keeps its message at the head. First a acts and b throws,
// so c waits although the count of 3 had room; the second call resumes with b.
TEST(ThreadMsgManager, FailingMessageStaysFirstForTheNextCall) {
    auto* mgr = TestThreadMsgManager::instance();
    mgr->Dispose();
    mgr->initialize(3);
    std::vector<std::string> order;
    int failures = 1;
    mgr->addMsg(std::make_shared<FnMsg>([&] { order.push_back("a"); }));
    mgr->addMsg(std::make_shared<FnMsg>([&] {
        if (failures-- > 0) throw std::runtime_error("thread msg boom");
        order.push_back("b");
    }));
    mgr->addMsg(std::make_shared<FnMsg>([&] { order.push_back("c"); }));
    LogCapture cap;
    mgr->update();
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_EQ(cap.count("exception: thread msg boom"), 1u);
    mgr->update();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    mgr->Dispose();
}

namespace {
class CountingWorker : public TLib::ThreadWorker {
public:
    // The join has to happen here: once this destructor is done, the overrides and counters below
    // are gone, and a thread still in DoWork would use them.
    ~CountingWorker() override { stopAndJoin(); }
    std::atomic<int> begun{0};
    std::atomic<int> steps{0};
    bool failInDoWork = false;

protected:
    void Begin() override { ++begun; }
    void DoWork() override {
        if (failInDoWork) throw std::runtime_error("worker boom");
        int n = ++steps;
        setProgress(static_cast<float>(n));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

bool waitFor(const std::function<bool()>& done) {
    // A bound on waiting, not a speed check.
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
}  // namespace

TEST(ThreadWorker, RunsUntilAskedToStopThenReportsOnItsOwnThread) {
    CountingWorker w;
    std::atomic<bool> calledBack{false};
    std::atomic<bool> onWorkerThread{false};
    const auto mainId = std::this_thread::get_id();
    // Set before StartWorker because the worker thread calls it. onWorkerThread is written before
    // calledBack, so a test that has seen calledBack can rely on both.
    w.OnStopped = [&] {
        onWorkerThread = std::this_thread::get_id() != mainId;
        calledBack = true;
    };
    EXPECT_FALSE(w.Stopping());
    EXPECT_FALSE(w.Stopped());
    w.StartWorker();
    ASSERT_TRUE(waitFor([&] { return w.steps >= 3; }));
    EXPECT_EQ(w.begun.load(), 1);
    EXPECT_GE(w.Progress(), 3.f);
    EXPECT_FALSE(w.Stopped());
    w.Stop();
    EXPECT_TRUE(w.Stopping());
    ASSERT_TRUE(waitFor([&] { return calledBack.load(); }));
    EXPECT_TRUE(w.Stopped());
    EXPECT_TRUE(onWorkerThread);
    const int stepsAtStop = w.steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(w.steps.load(), stepsAtStop);
}

TEST(ThreadWorker, FailureStillStopsAndIsLogged) {
    LogCapture cap;
    std::atomic<bool> calledBack{false};
    {
        CountingWorker w;
        w.failInDoWork = true;
        w.OnStopped = [&] { calledBack = true; };
        w.StartWorker();
        ASSERT_TRUE(waitFor([&] { return w.Stopped() && calledBack.load(); }));
        EXPECT_FALSE(w.Stopping());  // it stopped by failing, not by request
    }  // destroyed after its thread ended
    EXPECT_TRUE(cap.contains("worker boom"));
}
