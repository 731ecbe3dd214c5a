#pragma once
// Routines: C++20 coroutines owned by a component and stepped by the frame.
//
// Calling a routine function only builds its frame: the body runs once the
// routine is started (startRoutine runs it up to its first wait), so a start
// that is refused runs none of it. Only the scheduler resumes it afterwards.
// A wait stores its condition in the promise. The frame suspends at the end,
// so the owner (RoutineState) destroys it. An exception escaping a routine is
// logged and ends that routine.
//
// Awaiting another routine goes on only when that routine ran to its end;
// awaiting one that was refused, stopped or ended by an exception ends the
// awaiting routine too. A routine stopped while it runs stops at its next
// co_await, whatever it awaits.
//
// GCC 12: never make a capturing lambda a coroutine; take parameters by value.
#include <coroutine>
#include <cstdint>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind : uint8_t {
    None,  // runnable
    NextFrame,  // the next frame's routine phase
    GameSeconds,  // scaled time, frozen at time scale 0
    RealSeconds,  // unscaled time
    EndOfFrame,  // this frame's end-of-frame phase
    FixedStep,  // after the next fixed step
    Routine,  // until another routine is done
    Async,  // until an asynchronous operation is done
};

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        uint64_t waitFrame = 0;  // frame in which the wait began
        double waitDuration = 0;
        double waitElapsed = 0;
        std::shared_ptr<RoutineState> waitRoutine;
        std::shared_ptr<AsyncOperation> waitAsync;
        bool done = false;
        bool returned = false;  // ran to its end (not ended by an exception)
        bool stopRequested = false;  // stopped while it runs: no step after the next suspension
        bool abandoned = false;  // awaited a routine that will never finish

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {
            done = true;
            returned = true;
        }
        void unhandled_exception();
        void setWait(WaitKind kind);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = o.m_handle;
            o.m_handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.promise().done; }
    Handle release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = nullptr;
    }
    Handle m_handle;
};

// Book-keeping of one started routine; handles share it, so it outlives the frame.
struct RoutineState {
    Routine::Handle handle;
    Ref<Component> owner;
    bool running = false;  // inside resume()
    bool stopped = false;
    bool finished = false;
    bool completed = false;  // ran to its end; an awaiter may go on
    uint64_t id = 0;

    bool isDone() const { return finished || stopped || !handle || handle.promise().done; }
    bool isCompleted() const { return completed || (!stopped && handle && handle.promise().returned); }
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool valid() const { return static_cast<bool>(m_state); }
    explicit operator bool() const { return valid(); }
    // True once the routine ended, was stopped, or was never started.
    bool isDone() const { return !m_state || m_state->isDone(); }
    bool isRunning() const { return !isDone(); }
    const std::shared_ptr<RoutineState>& state() const { return m_state; }
    void reset() { m_state.reset(); }
    bool operator==(const RoutineHandle& o) const { return m_state == o.m_state; }

private:
    std::shared_ptr<RoutineState> m_state;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double duration = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.setWait(kind);
        p.waitDuration = duration;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame}; }
inline detail::WaitAwaiter waitSeconds(double seconds) { return {WaitKind::GameSeconds, seconds}; }
inline detail::WaitAwaiter waitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
inline detail::WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame}; }
inline detail::WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep}; }

// co_await handle: until that routine is done (at once when it already ran to
// its end). A handle that names no routine, or one that was refused, stopped
// or ended by an exception, ends the awaiting routine.
struct RoutineAwaiter {
    std::shared_ptr<RoutineState> state;
    bool await_ready() const noexcept { return false; }  // a stop request must be seen first
    bool await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        if (p.stopRequested) return true;
        if (!state || state->isDone()) {
            if (state && state->isCompleted()) return false;
            p.abandoned = true;
            return true;
        }
        p.setWait(WaitKind::Routine);
        p.waitRoutine = state;
        return true;
    }
    void await_resume() const noexcept {}
};
inline RoutineAwaiter operator co_await(const RoutineHandle& h) { return {h.state()}; }

// co_await an operation: until it is done.
struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return false; }  // a stop request must be seen first
    bool await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        if (p.stopRequested) return true;
        if (!op || op->isDone()) return false;
        p.setWait(WaitKind::Async);
        p.waitAsync = op;
        return true;
    }
    void await_resume() const noexcept {}
};
template <class Op, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, Op>>>
AsyncAwaiter operator co_await(const std::shared_ptr<Op>& op) {
    return {std::static_pointer_cast<AsyncOperation>(op)};
}

// The scheduler of every started routine, driven by the application's frame.
class Routines {
public:
    static RoutineHandle start(Component* owner, Routine routine);
    static void stop(const RoutineHandle& handle);
    static void stopAllOf(const Component* owner);
    static size_t count();

    // Frame phases (called by the application).
    static void runFrame();  // next frame, game and real seconds, routines, operations
    static void runEndOfFrame();
    static void runFixedStep();
    static void clear();  // destroys every routine frame

private:
    static void finish(RoutineState& s);
    static void resume(RoutineState& s);
    static void requestStop(RoutineState& s);
    static void compact();
    static void runWaitingFor(WaitKind kind);
};

}  // namespace engine
