/*
 * Serves frame times from one static State, which the frame loop fills through state(). Inside a
 * fixed step, deltaTime() and time() switch to the fixed values. There is no locking.
 */
#include "engine/time/Time.h"

#include "engine/time/TimeStop.h"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}
void Time::reset() {
    state() = State{};
    // Stops are held outside State, so clearing it alone would leave timeScale() at 0.
    TimeStop::releaseAll();
}

float Time::deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::timeScale() { return TimeStop::count() > 0 ? 0.f : state().timeScale; }
// Written so that NaN, which fails the comparison, also becomes 0.
void Time::setTimeScale(float scale) { state().timeScale = scale > 0.f ? scale : 0.f; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::setFixedDeltaTime(float dt) {
    if (dt > 0.f) state().fixedDeltaTime = dt;
}
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
double Time::time() { return state().inFixedStep ? state().fixedTime : state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
double Time::fixedTime() { return state().fixedTime; }
double Time::realtimeSinceStartup() { return state().realtime; }
uint64_t Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

}  // namespace engine
