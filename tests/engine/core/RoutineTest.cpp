/*
 * Runs coroutine routines on components under a Harness that advances frames by hand, and checks
 * in which frame each step happens. The coroutines write a Mark into a Recorder after each wait,
 * so a whole run can be compared with an expected list of frame and step pairs. The tests cover
 * the kinds of wait, stopping and ownership, refused starts, exceptions, and awaiting other
 * routines or operations. Each test builds its Harness before creating entities, and a routine's
 * first step runs inside the start call, before any frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using engine::Entity;
using engine::Routine;
using engine::testing::Harness;

namespace {
// The frame is Time::frameCount() when the step ran. Steps run before the first runFrame carry
// frame 0.
struct Mark {
    uint64_t frame;
    int step;
    bool operator==(const Mark&) const = default;
};
// GoogleTest finds this operator and uses it to print marks when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Mark& m) {
    return os << "{frame " << m.frame << ", step " << m.step << "}";
}

// Both the owner of the routines and their log. The coroutines hold a raw pointer to it, so it
// must outlive each step that marks.
class Recorder : public engine::Component {
public:
    void mark(int step) { marks.push_back({engine::Time::frameCount(), step}); }
    std::vector<Mark> marks;
};

Routine coGameSeconds(Recorder* r, double s) {
    r->mark(0);
    co_await engine::waitSeconds(s);
    r->mark(1);
    co_await engine::waitSeconds(s);
    r->mark(2);
}
Routine coRealSeconds(Recorder* r, double s) {
    r->mark(0);
    co_await engine::waitRealSeconds(s);
    r->mark(1);
    co_await engine::waitRealSeconds(s);
    r->mark(2);
}
Routine coFrames(Recorder* r) {
    r->mark(0);
    co_await engine::nextFrame();
    r->mark(1);
    co_await engine::nextFrame();
    r->mark(2);
}
Routine coFixed(Recorder* r) {
    r->mark(0);
    co_await engine::nextFixedStep();
    r->mark(1);
    co_await engine::nextFixedStep();
    r->mark(2);
}
// Adds one mark per frame and never ends by itself, so a test that finds it done knows something
// else ended it.
Routine coForever(Recorder* r) {
    for (int i = 0;; ++i) {
        r->mark(i);
        co_await engine::nextFrame();
    }
}
// Throws after a wait, so the exception escapes while a frame resumes the routine and not inside
// startRoutine.
Routine coThrows(Recorder* r) {
    r->mark(0);
    co_await engine::nextFrame();
    throw std::runtime_error("boom in routine");
}
// The handle is taken by value, so the coroutine keeps its own copy across the wait. Step 1 shows
// that the await let the routine go on.
Routine coWaitFor(Recorder* r, engine::RoutineHandle other) {
    r->mark(0);
    co_await other;
    r->mark(1);
}
// The child is started before the first suspension, so childOut is already filled when the
// parent's startRoutine returns. It is started through r, the parent's recorder, but leaves its
// marks in childRec.
Routine coParent(Recorder* r, Recorder* childRec, engine::RoutineHandle* childOut) {
    *childOut = r->startRoutine(coForever(childRec));
    r->mark(0);
    // Far longer than the few frames the test runs, so within the test the parent ends only by
    // being stopped.
    co_await engine::waitSeconds(100);
    r->mark(1);
}
// The path is taken by value because the coroutine goes on after the caller's temporary string is
// gone. The text pointer must stay valid until the load has finished.
Routine coLoad(Recorder* r, std::string path, std::string* text) {
    r->mark(0);
    // Kept in a local, which lives in the coroutine frame, so the asset can still be read after
    // the wait.
    auto req = engine::Resources::loadTextAsync(path);
    co_await req;
    *text = req->asset() ? req->asset()->text : "<missing>";
    r->mark(1);
}
// Reaches its end inside startRoutine, which gives the tests a handle that is done before any
// frame.
Routine coEndsAtOnce() { co_return; }
Routine coEndOfFrame(Recorder* r, std::vector<std::string>* order) {
    co_await engine::endOfFrame();
    order->push_back("endOfFrame");
    r->mark(1);
}

enum class Kind { GameSeconds, RealSeconds, Frames, Fixed };
// One call of runFrame: dt is the unscaled length passed in, and timeScale is set just before that
// frame runs.
struct FrameStep {
    float dt;
    float timeScale;
};
// The seconds are used only by the two timed kinds. The expected marks are the full list, so
// frames left over at the end also check that nothing more is recorded.
struct RoutineCase {
    const char* name;
    Kind kind;
    double seconds;
    std::vector<FrameStep> frames;
    std::vector<Mark> expected;
};

std::vector<FrameStep> repeat(int n, float dt, float ts) { return std::vector<FrameStep>(n, FrameStep{dt, ts}); }
std::vector<FrameStep> concat(std::vector<FrameStep> a, const std::vector<FrameStep>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
}  // namespace

TEST(Routines, StepFramesFollowTimeScaleAndDeltas) {
    const float f = 1.0f / 60.0f;
    // At 1/60 s a frame, three frames make 0.05 s, so the waits end on frames 3 and 6. In the
    // frozen case frame 1 counts, 2 and 3 add nothing, and 4 and 5 complete the wait. A 0.1 s
    // frame is as long as both waits together, yet it ends just the first, because the second
    // begins only then. For fixed steps, game time is 0.017 after frame 1, 0.033 after frame 2 and
    // 0.05 after frame 3, passing 0.02 and 0.04 on frames 2 and 3.
    const std::vector<RoutineCase> cases = {
        {"three 1/60 frames end a 0.05 s wait", Kind::GameSeconds, 0.05, repeat(7, f, 1), {{0, 0}, {3, 1}, {6, 2}}},
        {"game time freezes at time scale 0",
         Kind::GameSeconds,
         0.05,
         concat(concat(repeat(1, f, 1), repeat(2, f, 0)), repeat(5, f, 1)),
         {{0, 0}, {5, 1}, {8, 2}}},
        {"half speed doubles the frames", Kind::GameSeconds, 0.05, repeat(13, f, 0.5f), {{0, 0}, {6, 1}, {12, 2}}},
        {"a long frame ends a wait at once", Kind::GameSeconds, 0.05, repeat(3, 0.1f, 1), {{0, 0}, {1, 1}, {2, 2}}},
        {"real time ignores time scale 0", Kind::RealSeconds, 0.05, repeat(7, f, 0), {{0, 0}, {3, 1}, {6, 2}}},
        {"next frame, twice", Kind::Frames, 0, repeat(3, f, 0), {{0, 0}, {1, 1}, {2, 2}}},
        {"fixed steps every 0.02 s of game time", Kind::Fixed, 0, repeat(4, f, 1), {{0, 0}, {2, 1}, {3, 2}}},
        {"no fixed step at time scale 0", Kind::Fixed, 0, repeat(5, f, 0), {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Harness for each case, so the frame numbers in the table count from 0 again.
        Harness h;
        auto* rec = Entity::create("R")->addComponent<Recorder>();
        switch (c.kind) {
            case Kind::GameSeconds: rec->startRoutine(coGameSeconds(rec, c.seconds)); break;
            case Kind::RealSeconds: rec->startRoutine(coRealSeconds(rec, c.seconds)); break;
            case Kind::Frames: rec->startRoutine(coFrames(rec)); break;
            case Kind::Fixed: rec->startRoutine(coFixed(rec)); break;
        }
        for (auto& step : c.frames) {
            engine::Time::setTimeScale(step.timeScale);
            h.runFrame(step.dt);
        }
        EXPECT_EQ(rec->marks, c.expected);
    }
}

TEST(Routines, FirstStepRunsSynchronously) {
    Harness h;
    auto* rec = Entity::create("R")->addComponent<Recorder>();
    auto handle = rec->startRoutine(coFrames(rec));
    // No frame has run yet, so this mark was made inside startRoutine.
    ASSERT_EQ(rec->marks.size(), 1u);
    EXPECT_TRUE(handle.isRunning());
    h.runFrames(2);
    EXPECT_TRUE(handle.isDone());
}

TEST(Routines, StartedDuringUpdateResumesInNextFramesRoutinePhase) {
    struct Starter : Recorder {
        std::vector<std::string>* order = nullptr;
        bool started = false;
        void update() override {
            order->push_back("update");
            // update runs in each frame; without this guard frame 2 would start a second routine
            // and add a third mark.
            if (!started) {
                started = true;
                startRoutine(coFrames(this));
            }
        }
        void lateUpdate() override { order->push_back("lateUpdate"); }
    };
    Harness h;
    std::vector<std::string> order;
    auto* s = Entity::create("S")->addComponent<Starter>();
    // Must be set before the first frame, since update and lateUpdate go through the pointer
    // unchecked.
    s->order = &order;
    h.runFrame();
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0].frame, 1u);
    h.runFrame();
    // Step 1 belongs to frame 2: a nextFrame wait begun during the update of frame 1 is not ended
    // by a later phase of that same frame.
    ASSERT_EQ(s->marks.size(), 2u);
    EXPECT_EQ(s->marks[1].frame, 2u);
}

TEST(Routines, EndOfFrameRunsAfterLateUpdate) {
    struct Late : Recorder {
        std::vector<std::string>* order = nullptr;
        void lateUpdate() override { order->push_back("lateUpdate"); }
    };
    Harness h;
    std::vector<std::string> order;
    auto* r = Entity::create("L")->addComponent<Late>();
    r->order = &order;
    // Started before frame 1, so the wait ends at the close of frame 1, not one frame later.
    r->startRoutine(coEndOfFrame(r, &order));
    h.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"lateUpdate", "endOfFrame"}));
    EXPECT_EQ(r->marks, (std::vector<Mark>{{1, 1}}));
}

TEST(Routines, ChildOutlivesItsStoppedParent) {
    Harness h;
    auto* parentRec = Entity::create("P")->addComponent<Recorder>();
    auto* childRec = Entity::create("C")->addComponent<Recorder>();
    engine::RoutineHandle child;
    auto parent = parentRec->startRoutine(coParent(parentRec, childRec, &child));
    h.runFrame();
    // Stopping acts on this one routine. The child has the same owner and was started from inside
    // the parent, but it is not tied to the parent's life.
    parentRec->stopRoutine(parent);
    EXPECT_TRUE(parent.isDone());
    h.runFrames(3);
    EXPECT_TRUE(child.isRunning());
    EXPECT_EQ(childRec->marks.size(), 5u);  // the first step and four frames
    EXPECT_EQ(parentRec->marks.size(), 1u);
}

TEST(Routines, DieOnDeactivationAndDestruction) {
    Harness h;
    Entity* e = Entity::create("E");
    auto* rec = e->addComponent<Recorder>();
    auto a = rec->startRoutine(coForever(rec));
    h.runFrame();
    // Deactivation ends the routine at once instead of pausing it. The two marks counted below are
    // the first step and the one frame before this call.
    e->setActive(false);
    EXPECT_TRUE(a.isDone());
    e->setActive(true);
    h.runFrames(2);
    EXPECT_EQ(rec->marks.size(), 2u) << "a stopped routine does not come back with the entity";

    auto b = rec->startRoutine(coForever(rec));
    engine::destroy(e);
    EXPECT_TRUE(b.isDone()) << "destroy stops routines at once";
    // The entity and its recorder go away during these frames, so only the global count is checked
    // afterwards and rec is not touched.
    h.runFrames(2);
    EXPECT_EQ(engine::Routines::count(), 0u);
}

TEST(Routines, StartOnInactiveEntityIsRefused) {
    Harness h;
    engine::testing::LogCapture log;
    Entity* e = Entity::create("E");
    auto* rec = e->addComponent<Recorder>();
    e->setActive(false);
    auto handle = rec->startRoutine(coForever(rec));
    // A refused start gives a handle that is not valid and logs the reason; it does not throw.
    EXPECT_FALSE(handle.valid());
    EXPECT_TRUE(log.contains("inactive"));
}

TEST(Routines, StopByHandleAndStopAll) {
    Harness h;
    auto* rec = Entity::create("E")->addComponent<Recorder>();
    auto a = rec->startRoutine(coForever(rec));
    auto b = rec->startRoutine(coForever(rec));
    rec->stopRoutine(a);
    h.runFrame();
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(b.isRunning());
    rec->stopAllRoutines();
    EXPECT_TRUE(b.isDone());
    h.runFrame();
    EXPECT_EQ(rec->marks.size(), 3u);  // two first steps and one frame of b
}

TEST(Routines, EscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Harness h;
    engine::testing::LogCapture log;
    auto* rec = Entity::create("E")->addComponent<Recorder>();
    auto bad = rec->startRoutine(coThrows(rec));
    auto good = rec->startRoutine(coForever(rec));
    // The throw happens in frame 1. The other two frames show that it is logged once and that the
    // second routine keeps going.
    h.runFrames(3);
    EXPECT_TRUE(bad.isDone());
    EXPECT_TRUE(good.isRunning());
    EXPECT_EQ(log.count(engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.contains("boom in routine"));
}

TEST(Routines, AwaitAnotherRoutineAndAnOperation) {
    Harness h;
    auto* rec = Entity::create("E")->addComponent<Recorder>();
    auto* waiter = Entity::create("W")->addComponent<Recorder>();
    auto frames = rec->startRoutine(coFrames(rec));
    waiter->startRoutine(coWaitFor(waiter, frames));
    h.runFrames(3);
    // coFrames ends in frame 2, and the waiter goes on in that same frame, not in the next one.
    EXPECT_EQ(waiter->marks, (std::vector<Mark>{{0, 0}, {2, 1}}));

    engine::Resources::addText("Test/RoutineText", "hello");
    std::string text;
    auto* loader = Entity::create("Loader")->addComponent<Recorder>();
    loader->startRoutine(coLoad(loader, "Test/RoutineText", &text));
    // The loader is suspended at its await here, even though the text was registered beforehand.
    EXPECT_TRUE(text.empty());
    h.runFrame();
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(loader->marks.back().frame, engine::Time::frameCount());
}

TEST(Routines, AwaitingAFinishedRoutineContinuesAtOnce) {
    Harness h;
    auto* rec = Entity::create("E")->addComponent<Recorder>();
    auto* other = Entity::create("O")->addComponent<Recorder>();
    // The inner startRoutine is an argument, so it runs first and its routine is over before
    // coWaitFor begins. The outer routine then passes its await without suspending and is done as
    // well.
    engine::RoutineHandle done = other->startRoutine(coWaitFor(other, other->startRoutine(coEndsAtOnce())));
    ASSERT_TRUE(done.isDone());
    rec->startRoutine(coWaitFor(rec, done));
    // Both steps carry frame 0: awaiting a finished routine costs no frame.
    EXPECT_EQ(rec->marks, (std::vector<Mark>{{0, 0}, {0, 1}}));
}

TEST(Routines, RefusedStartRunsNoneOfTheBody) {
    Harness h;
    engine::testing::LogCapture log;
    Entity* inactive = Entity::create("Inactive");
    auto* a = inactive->addComponent<Recorder>();
    inactive->setActive(false);
    Entity* gone = Entity::create("Gone");
    auto* b = gone->addComponent<Recorder>();
    engine::destroy(gone);  // marked at once, removed at the end of the frame

    // The call coForever(a) creates the coroutine before startRoutine can refuse it. The body
    // stays unrun only because a Routine is created suspended and starting it is what runs the
    // first step.
    EXPECT_FALSE(a->startRoutine(coForever(a)).valid());
    EXPECT_FALSE(b->startRoutine(coForever(b)).valid());
    auto* keep = Entity::create("Keep")->addComponent<Recorder>();
    // A null owner is refused as well, and the handle that comes back reads as done.
    auto handle = engine::Routines::start(nullptr, coForever(keep));
    EXPECT_TRUE(handle.isDone());
    EXPECT_TRUE(b->marks.empty());  // b goes with its entity at the end of the frame
    h.runFrames(2);
    EXPECT_TRUE(a->marks.empty());
    EXPECT_TRUE(keep->marks.empty());
    EXPECT_EQ(engine::Routines::count(), 0u);
}

namespace {
// The ways an awaited routine can miss its normal end. The first three are settled before the wait
// begins, the last three happen while the waiter is suspended.
enum class Awaited { NeverStarted, Refused, StoppedBefore, StoppedWhileAwaited, OwnerDestroyed, Threw };
}

TEST(Routines, AwaitingARoutineThatWillNotFinishEndsTheAwaiter) {
    const std::vector<std::pair<const char*, Awaited>> cases = {
        {"an empty handle", Awaited::NeverStarted},
        {"a start refused on an inactive entity", Awaited::Refused},
        {"a routine stopped before the wait", Awaited::StoppedBefore},
        {"a routine stopped while awaited", Awaited::StoppedWhileAwaited},
        {"a routine whose owner is destroyed while awaited", Awaited::OwnerDestroyed},
        {"a routine ended by an exception", Awaited::Threw},
    };
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        Harness h;
        engine::testing::LogCapture log;
        auto* waiter = Entity::create("W")->addComponent<Recorder>();
        Entity* otherEntity = Entity::create("O");
        auto* other = otherEntity->addComponent<Recorder>();
        // Stays empty in the NeverStarted case.
        engine::RoutineHandle awaited;
        switch (kind) {
            case Awaited::NeverStarted: break;
            case Awaited::Refused:
                otherEntity->setActive(false);
                awaited = other->startRoutine(coForever(other));
                break;
            case Awaited::StoppedBefore:
                awaited = other->startRoutine(coForever(other));
                other->stopRoutine(awaited);
                break;
            case Awaited::StoppedWhileAwaited:
            case Awaited::OwnerDestroyed: awaited = other->startRoutine(coForever(other)); break;
            case Awaited::Threw: awaited = other->startRoutine(coThrows(other)); break;
        }
        auto w = waiter->startRoutine(coWaitFor(waiter, awaited));
        // One frame with the waiter already suspended on the handle. In the Threw case the
        // exception escapes during this frame; the stop and the destroy come after it, so that
        // they hit a wait in progress.
        h.runFrame();
        if (kind == Awaited::StoppedWhileAwaited) other->stopRoutine(awaited);
        if (kind == Awaited::OwnerDestroyed) engine::destroy(otherEntity);
        h.runFrames(3);
        EXPECT_EQ(waiter->marks, (std::vector<Mark>{{0, 0}})) << "nothing after the wait runs";
        EXPECT_TRUE(w.isDone());
        // The waiter must be gone from the scheduler too, not left waiting for a routine that can
        // no longer finish.
        EXPECT_EQ(engine::Routines::count(), 0u);
    }
}

namespace {
// The handle comes by pointer because it does not exist yet when the coroutine is created. The
// caller assigns it once startRoutine returns, so it may be read only after the first wait.
Routine coStopsItselfThenAwaits(Recorder* r, engine::RoutineHandle* self, engine::RoutineHandle done,
                                std::shared_ptr<engine::AsyncOperation> op, int which) {
    r->mark(0);
    co_await engine::nextFrame();
    r->stopRoutine(*self);
    r->mark(1);  // the step in progress goes on up to its next wait
    if (which == 0) co_await done;
    if (which == 1) co_await op;
    if (which == 2) co_await engine::nextFrame();
    r->mark(2);
}
}  // namespace

// The first two awaits are on things already finished, where a running routine would go straight
// on. A stopped one has to end there as well, so step 2 is missing in all three cases.
TEST(Routines, StoppedWhileRunningStopsAtItsNextSuspension) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"awaiting a routine that already ran to its end", 0},
        {"awaiting an operation that is already done", 1},
        {"waiting for the next frame", 2},
    };
    for (const auto& [name, which] : cases) {
        SCOPED_TRACE(name);
        Harness h;
        auto* rec = Entity::create("E")->addComponent<Recorder>();
        auto* other = Entity::create("O")->addComponent<Recorder>();
        engine::RoutineHandle done = other->startRoutine(coEndsAtOnce());
        auto op = std::make_shared<engine::AsyncOperation>();
        // Completed before it is awaited, so the await itself has nothing to wait for.
        op->complete();
        // Declared apart from its assignment, since its address is passed to the coroutine first.
        engine::RoutineHandle self;
        self = rec->startRoutine(coStopsItselfThenAwaits(rec, &self, done, op, which));
        h.runFrames(3);
        EXPECT_EQ(rec->marks, (std::vector<Mark>{{0, 0}, {1, 1}}));
        EXPECT_TRUE(self.isDone());
    }
}
