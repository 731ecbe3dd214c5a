#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
struct Scheduler {
    std::vector<std::shared_ptr<RoutineState>> list;
    uint64_t nextId = 0;
};
Scheduler& sched() {
    static Scheduler* s = new Scheduler;  // outlives every component
    return *s;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Log::exception(std::current_exception());
    done = true;
}

void Routine::promise_type::setWait(WaitKind kind) {
    waitKind = kind;
    waitFrame = Time::frameCount();
    waitElapsed = 0;
    waitDuration = 0;
    waitRoutine.reset();
    waitAsync.reset();
}

void Routines::finish(RoutineState& s) {
    s.finished = true;
    if (!s.handle) return;
    if (!s.stopped && s.handle.promise().returned) s.completed = true;
    auto h = s.handle;
    s.handle = nullptr;
    if (Component* o = s.owner.get()) --o->m_liveRoutines;
    h.destroy();
}

void Routines::resume(RoutineState& s) {
    auto& p = s.handle.promise();
    p.waitKind = WaitKind::None;
    p.waitRoutine.reset();
    p.waitAsync.reset();
    s.running = true;
    s.handle.resume();
    s.running = false;
    const auto& after = s.handle.promise();
    if (s.stopped || after.done || after.abandoned) finish(s);
}

void Routines::requestStop(RoutineState& s) {
    s.stopped = true;
    if (s.handle) s.handle.promise().stopRequested = true;
    if (!s.running) finish(s);
}

RoutineHandle Routines::start(Component* owner, Routine routine) {
    auto st = std::make_shared<RoutineState>();
    st->owner = Ref<Component>(owner);
    st->id = ++sched().nextId;
    if (!routine.valid()) {
        st->finished = true;
        return RoutineHandle(st);
    }
    st->handle = routine.release();
    if (!owner || owner->isDestroyed()) {
        // Refused: the frame goes without its body having run.
        st->owner.reset();
        st->stopped = true;
        finish(*st);
        return RoutineHandle(st);
    }
    ++owner->m_liveRoutines;
    auto& list = sched().list;
    list.push_back(st);  // listed during its first step, so a stop of its owner finds it
    resume(*st);  // the first step, up to the first wait
    // Routines it started in that step come before it, as they would have had
    // its first step run before it was listed: a parent awaiting a child that
    // ends in the next frame resumes in that same frame.
    auto it = std::find(list.begin(), list.end(), st);
    if (it != list.end()) std::rotate(it, it + 1, list.end());
    return RoutineHandle(st);
}

void Routines::stop(const RoutineHandle& handle) {
    auto& st = handle.state();
    if (!st || st->finished) return;
    requestStop(*st);
}

void Routines::stopAllOf(const Component* owner) {
    if (!owner || owner->m_liveRoutines <= 0) return;
    auto& list = sched().list;
    for (size_t i = 0; i < list.size(); ++i) {
        auto st = list[i];
        if (st->finished || st->owner.get() != owner) continue;
        requestStop(*st);
    }
}

size_t Routines::count() {
    size_t n = 0;
    for (auto& st : sched().list)
        if (!st->isDone()) ++n;
    return n;
}

void Routines::compact() {
    std::erase_if(sched().list, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

void Routines::runFrame() {
    auto& list = sched().list;
    const uint64_t frame = Time::frameCount();
    // Routines started during this pass are appended and wait for the next frame.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> st = list[i];
        if (st->finished) continue;
        Component* owner = st->owner.get();
        if (!owner || owner->isDestroyed() || st->stopped) {
            finish(*st);
            continue;
        }
        auto& p = st->handle.promise();
        bool ready = false;
        switch (p.waitKind) {
            case WaitKind::None: ready = true; break;
            case WaitKind::NextFrame: ready = frame > p.waitFrame; break;
            case WaitKind::GameSeconds:
                if (frame > p.waitFrame) {
                    p.waitElapsed += static_cast<double>(Time::deltaTime());
                    ready = p.waitElapsed >= p.waitDuration;
                }
                break;
            case WaitKind::RealSeconds:
                if (frame > p.waitFrame) {
                    p.waitElapsed += static_cast<double>(Time::unscaledDeltaTime());
                    ready = p.waitElapsed >= p.waitDuration;
                }
                break;
            case WaitKind::Routine:
                if (!p.waitRoutine || p.waitRoutine->isDone()) {
                    // Only a routine that ran to its end lets its awaiter go on.
                    if (p.waitRoutine && p.waitRoutine->isCompleted()) {
                        ready = true;
                    } else {
                        finish(*st);
                        continue;
                    }
                }
                break;
            case WaitKind::Async: ready = !p.waitAsync || p.waitAsync->isDone(); break;
            case WaitKind::EndOfFrame:
            case WaitKind::FixedStep: break;
        }
        if (ready) resume(*st);
    }
    compact();
}

namespace {
template <class F>
void passFor(WaitKind kind, F&& resumeFn) {
    auto& list = sched().list;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> st = list[i];
        if (st->finished || st->running) continue;
        if (st->handle.promise().waitKind != kind) continue;
        resumeFn(*st);
    }
}
}  // namespace

// Resumes the routines waiting for `kind`; an owner that is gone ends them.
void Routines::runWaitingFor(WaitKind kind) {
    passFor(kind, [](RoutineState& st) {
        Component* owner = st.owner.get();
        if (!owner || owner->isDestroyed() || st.stopped) {
            finish(st);
            return;
        }
        resume(st);
    });
    compact();
}

void Routines::runEndOfFrame() { runWaitingFor(WaitKind::EndOfFrame); }
void Routines::runFixedStep() { runWaitingFor(WaitKind::FixedStep); }

void Routines::clear() {
    auto list = std::move(sched().list);
    sched().list.clear();
    for (auto& st : list) requestStop(*st);
}

}  // namespace engine
