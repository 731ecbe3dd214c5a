#pragma once
// Small frame-driven routines the library and the game share: rate-driven
// value ramps, timed alpha fades and their ping-pong, timed interpolations,
// waits, a countdown to a clock instant and a camera shake, plus a handle
// slot pair (startCoroutine/stopCoroutine) that keeps a component from
// running the same job twice.
//
// Every builder returns a routine for the caller to start on a component of
// its choice; a routine runs its first step when it is built. Callbacks that
// are not set are skipped.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace TLib {

class CoroutineHelper {
public:
    using ValueCallback = std::function<void(double value, bool done)>;
    using AlphaCallback = std::function<void(float alpha, bool done)>;
    using IntCallback = std::function<void(int value)>;
    using Vector3Callback = std::function<void(engine::Vector3 value)>;
    using CoolTimeCallback = std::function<void(bool done, int seconds)>;
    using Action = std::function<void()>;
    // Routines run their first step when they are made, so a slot takes the
    // maker and calls it only when the routine is really started.
    using RoutineMaker = std::function<engine::Routine()>;

    // Starts the routine on the component only when the slot is empty, and
    // keeps its handle there; a filled slot drops the new routine unmade.
    static void startCoroutine(engine::Component* component, engine::RoutineHandle& slot, RoutineMaker makeRoutine);
    // Stops the slot's routine and empties the slot. A routine that ends by
    // itself leaves its handle in the slot; the owner clears or overwrites it.
    static void stopCoroutine(engine::Component* component, engine::RoutineHandle& slot);

    // Rate-driven ramps on game time: v units per second until destValue.
    static engine::Routine coValueUp(double curValue, double destValue, float v, ValueCallback callback);
    static engine::Routine coValueDown(double curValue, double destValue, float v, ValueCallback callback);
    // Up or down (down also when equal), run as a phase on the component.
    static engine::Routine coValueChange(engine::Component* component, double curValue, double destValue, float v,
                                         ValueCallback callback);
    // Up to maxValue and back down to curValue, each a phase on the component;
    // endPingPongCallback after every way back; with isLoop, again without end.
    static engine::Routine coPingPongValue(engine::Component* component, double curValue, double maxValue, float v,
                                           bool isLoop, ValueCallback callback, Action endPingPongCallback);
    static engine::RoutineHandle pingPongValue(engine::Component* component, double curValue, double maxValue, float v,
                                               bool isLoop, ValueCallback callback, Action endPingPongCallback);

    // Timed fades on game time: fade-in reports 1 falling to 0, fade-out 0 rising to 1.
    static engine::Routine coFadeInAlpha(float fadeInTime, AlphaCallback callback);
    static engine::Routine coFadeOutAlpha(float fadeOutTime, AlphaCallback callback);
    // Fade-in then fade-out phases on the component, without end.
    static engine::Routine coPingPongAlpha(engine::Component* component, float pingPongTime, AlphaCallback callback);
    // Starts coPingPongAlpha on the component; only stopping all of its routines ends it.
    static void pingPongAlpha(engine::Component* component, float pingPongTime, AlphaCallback callback);

    // Timed interpolations on game or real time; the last report is the end value.
    static engine::Routine coLerp(float runTime, int a, int b, bool isScaledDeltaTime, IntCallback callback);
    static engine::Routine coLerpVector3(float runTime, engine::Vector3 a, engine::Vector3 b, bool isScaledDeltaTime,
                                         Vector3Callback callback);

    // Real-time wait, for the caller to await.
    static engine::Routine coWaitUnscaleDeltaTimeWait(float waitTime);
    // Game-time wait, then the callback.
    static engine::Routine coDelayAction(float delay, Action callback);
    // Counts down to a local clock instant (ticks) once a game-time second:
    // (false, whole seconds left) until they are 0 or fewer, then (true, 0) a second later.
    static engine::Routine coCoolTime(int64_t coolTime, CoolTimeCallback callback);
    // Glides the main camera between random points around where it stood,
    // then puts it back and calls back.
    static engine::Routine coCameraShake(int shakeCount, float shakeWeight, float shakeSpeed, Action callback);
};

}  // namespace TLib
