/*
 * Runs value ramps, fades, delays, countdowns and a camera shake as coroutines that suspend
 * between steps and report through optional callbacks. The simple routines do their arithmetic
 * between two waits. The composites start simple routines on a component and await their handles
 * one after the other, holding the component through a Ref because it can go away while they are
 * suspended. For the slot functions, the caller's handle is the shared state that tells whether a
 * start is accepted and what a stop applies to.
 */
#include "framework/core/motion/CoroutineHelper.h"

#include <algorithm>
#include <limits>

#include "engine/world/Camera.h"
#include "engine/time/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/console/Console.h"

namespace TLib {

using engine::Component;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::Vector3;

namespace {

// Starts one phase of a composite on the component; an empty handle (owner
// gone or inactive) reads as a phase that is already over.
RoutineHandle startPhase(const Ref<Component>& owner, Routine routine) {
    Component* c = owner.get();
    if (!c) return {};
    return c->startRoutine(std::move(routine));
}

int toIntTruncated(double v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Only a value that is not a number differs from itself. It is caught before the cast, as are
    // values outside the int range by the clamp, because converting either is undefined. 2.9 gives
    // 2 and -2.9 gives -2.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, lo, hi));
}

}  // namespace

void CoroutineHelper::startCoroutine(Component* component, RoutineHandle& slot, RoutineMaker makeRoutine) {
    Console::assertion(component != nullptr, "component is null");
    // A slot that holds a valid handle refuses a second start, and makeRoutine is not called then,
    // so no unused coroutine is created.
    if (!component || slot.valid() || !makeRoutine) return;
    slot = component->startRoutine(makeRoutine());
}

void CoroutineHelper::stopCoroutine(Component* component, RoutineHandle& slot) {
    Console::assertion(component != nullptr, "component is null");
    if (!component || !slot.valid()) return;
    component->stopRoutine(slot);
    // Emptied so that the next startCoroutine with this slot is accepted.
    slot.reset();
}

// Needs a positive v, in units per second, to get to destValue. From 0 to 1 with v = 4 and frames
// of 0.1 seconds the callback gets 0.4, 0.8 and 1 with false, then 1 with true a frame later. A
// start at or above destValue gives just the closing call.
Routine CoroutineHelper::coValueUp(double curValue, double destValue, float v, ValueCallback callback) {
    double value = curValue;
    while (value < destValue) {
        // The step is a single-precision product, widened afterwards.
        double step = static_cast<double>(v * Time::deltaTime());
        value = value + step > destValue ? destValue : value + step;
        if (callback) callback(value, false);
        co_await engine::nextFrame();
    }
    if (callback) callback(destValue, true);
}

// The mirror of coValueUp; v is positive here too, since the step is subtracted.
Routine CoroutineHelper::coValueDown(double curValue, double destValue, float v, ValueCallback callback) {
    double value = curValue;
    while (value > destValue) {
        double step = static_cast<double>(v * Time::deltaTime());
        value = value - step < destValue ? destValue : value - step;
        if (callback) callback(value, false);
        co_await engine::nextFrame();
    }
    if (callback) callback(destValue, true);
}

Routine CoroutineHelper::coValueChange(Component* component, double curValue, double destValue, float v,
                                       ValueCallback callback) {
    Ref<Component> owner(component);
    // Equal values take the downward branch, whose loop does not run, so the callback gets one
    // closing call.
    RoutineHandle phase = curValue < destValue ? startPhase(owner, coValueUp(curValue, destValue, v, callback))
                                               : startPhase(owner, coValueDown(curValue, destValue, v, callback));
    co_await phase;
}

Routine CoroutineHelper::coPingPongValue(Component* component, double curValue, double maxValue, float v, bool isLoop,
                                         ValueCallback callback, Action endPingPongCallback) {
    Ref<Component> owner(component);
    do {
        uint64_t frame = Time::frameCount();
        // callback gets its true flag twice in a round, once at maxValue and once back at
        // curValue; endPingPongCallback marks the whole round.
        RoutineHandle up = startPhase(owner, coValueUp(curValue, maxValue, v, callback));
        co_await up;
        RoutineHandle down = startPhase(owner, coValueDown(maxValue, curValue, v, callback));
        co_await down;
        if (endPingPongCallback) endPingPongCallback();
        // Phases that end at once (no distance, owner gone) must not spin the loop within one frame.
        if (isLoop && Time::frameCount() == frame) co_await engine::nextFrame();
    } while (isLoop);
}

RoutineHandle CoroutineHelper::pingPongValue(Component* component, double curValue, double maxValue, float v,
                                             bool isLoop, ValueCallback callback, Action endPingPongCallback) {
    Console::assertion(component != nullptr, "component is null");
    if (!component) return {};
    return component->startRoutine(
        coPingPongValue(component, curValue, maxValue, v, isLoop, std::move(callback), std::move(endPingPongCallback)));
}

// Alpha falls from 1 to 0. Time is added before the callback, so the first value is already below
// 1: a fade of 1 second with frames of 0.25 reports 0.75, 0.5, 0.25, 0 and then 0 with true. A
// time of zero or less skips the loop and with it the division.
Routine CoroutineHelper::coFadeInAlpha(float fadeInTime, AlphaCallback callback) {
    float elapsed = 0.f;
    while (elapsed < fadeInTime) {
        elapsed += Time::deltaTime();
        if (callback) callback(std::max(1.f - elapsed / fadeInTime, 0.f), false);
        co_await engine::nextFrame();
    }
    if (callback) callback(0.f, true);
}

Routine CoroutineHelper::coFadeOutAlpha(float fadeOutTime, AlphaCallback callback) {
    float elapsed = 0.f;
    while (elapsed < fadeOutTime) {
        elapsed += Time::deltaTime();
        // The last frame usually overshoots the time, so the ratio is capped at 1.
        if (callback) callback(std::min(elapsed / fadeOutTime, 1.f), false);
        co_await engine::nextFrame();
    }
    if (callback) callback(1.f, true);
}

Routine CoroutineHelper::coPingPongAlpha(Component* component, float pingPongTime, AlphaCallback callback) {
    Ref<Component> owner(component);
    // There is no exit from this loop, so the routine runs until it is stopped from outside. Each
    // half takes pingPongTime, a full cycle about twice that.
    for (;;) {
        uint64_t frame = Time::frameCount();
        RoutineHandle in = startPhase(owner, coFadeInAlpha(pingPongTime, callback));
        co_await in;
        RoutineHandle out = startPhase(owner, coFadeOutAlpha(pingPongTime, callback));
        co_await out;
        if (Time::frameCount() == frame) co_await engine::nextFrame();
    }
}

void CoroutineHelper::pingPongAlpha(Component* component, float pingPongTime, AlphaCallback callback) {
    Console::assertion(component != nullptr, "component is null");
    if (!component) return;
    component->startRoutine(coPingPongAlpha(component, pingPongTime, std::move(callback)));
}

// There is no closing call with a flag: the last pass has t = 1 and so reports b itself. With a
// runTime of zero or less the callback is not called.
Routine CoroutineHelper::coLerp(float runTime, int a, int b, bool isScaledDeltaTime, IntCallback callback) {
    float elapsed = 0.f;
    while (elapsed < runTime) {
        elapsed += isScaledDeltaTime ? Time::deltaTime() : Time::unscaledDeltaTime();
        float t = std::min(1.f, elapsed / runTime);
        // Worked out in single precision, so results beyond 16777216 can be off by rounding. From
        // 0 to 10 at t = 0.25 this is 2.5, reported as 2.
        float value = (1.f - t) * static_cast<float>(a) + t * static_cast<float>(b);
        if (callback) callback(toIntTruncated(value));
        co_await engine::nextFrame();
    }
}

Routine CoroutineHelper::coLerpVector3(float runTime, Vector3 a, Vector3 b, bool isScaledDeltaTime,
                                       Vector3Callback callback) {
    float elapsed = 0.f;
    while (elapsed < runTime) {
        elapsed += isScaledDeltaTime ? Time::deltaTime() : Time::unscaledDeltaTime();
        // Capped so that the final step uses t = 1 even when the frame runs past runTime.
        float t = std::min(1.f, elapsed / runTime);
        if (callback) callback(Vector3::lerp(a, b, t));
        co_await engine::nextFrame();
    }
}

Routine CoroutineHelper::coWaitUnscaleDeltaTimeWait(float waitTime) {
    float elapsed = 0.f;
    // Checked once a frame, so the wait can last up to a frame longer than waitTime.
    while (elapsed < waitTime) {
        elapsed += Time::unscaledDeltaTime();
        co_await engine::nextFrame();
    }
}

Routine CoroutineHelper::coDelayAction(float delay, Action callback) {
    co_await engine::waitSeconds(delay);
    if (callback) callback();
}

// coolTime is the end moment in clock ticks, not a duration. The rest is taken from the clock anew
// in each pass, so late wake-ups do not add up. With 2.5 seconds left the callback gets 2, 1 and 0
// with false, then 0 with true.
Routine CoroutineHelper::coCoolTime(int64_t coolTime, CoolTimeCallback callback) {
    for (;;) {
        int64_t now = engine::Clock::now().ticks();
        int64_t left = 0;
        // On overflow the difference is pinned to the end of the range on its true side, so the
        // sign tested below stays right.
        if (__builtin_sub_overflow(coolTime, now, &left))
            left = coolTime < now ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        // Whole seconds, truncated toward zero, kept within an int.
        int64_t seconds = left / engine::TimeSpan::TicksPerSecond;
        int remaining = static_cast<int>(
            std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (callback) callback(false, remaining);
        co_await engine::waitSeconds(1.0);
        // Tested after the wait, so a reported 0 stands for a second before the closing call.
        if (remaining <= 0) break;
    }
    if (callback) callback(true, 0);
}

Routine CoroutineHelper::coCameraShake(int shakeCount, float shakeWeight, float shakeSpeed, Action callback) {
    engine::Camera* camera = engine::Camera::main();
    Console::assertion(camera != nullptr, "main camera is null");
    if (!camera) co_return;
    // Held as a Ref because the camera can be destroyed during a wait; it is tested after each
    // one. Leaving early, here or without a main camera, skips the callback.
    Ref<engine::Transform> cam(camera->transform());
    // Taken once, so every shake is measured from the same point and the offsets do not build up.
    const Vector3 origin = cam->position();
    for (int i = 0; i < shakeCount; ++i) {
        float x = engine::Random::range(-1.f, 1.f);
        float y = engine::Random::range(-1.f, 1.f);
        float s = engine::math::clamp01(engine::Random::value());
        // Read anew for each shake, so the offset stays in the view plane when the camera has
        // turned.
        Vector3 euler = cam->eulerAngles();
        Vector3 right = engine::Camera::rotate(Vector3::right(), euler);
        Vector3 up = engine::Camera::rotate(Vector3::up(), euler);
        // s picks a point on the line between right * x and up * y. With x = y = 1 and s = 0.5
        // that is half of each, a length of about 0.71 before shakeWeight.
        Vector3 offset = (right * x + (up * y - right * x) * s) * shakeWeight;
        Vector3 target = origin + offset;
        Vector3 start = cam->position();
        // shakeSpeed is in units per second: an offset of length 0.5 at speed 10 takes 0.05
        // seconds. A zero offset gives no duration, so the loop and its division are skipped.
        float total = offset.magnitude() / shakeSpeed;
        float elapsed = 0.f;
        while (elapsed < total) {
            elapsed += Time::deltaTime();
            // Interpolates from the fixed start rather than the current position, which keeps the
            // motion linear and ends it on target.
            cam->setPosition(start + (target - start) * engine::math::clamp01(elapsed / total));
            co_await engine::nextFrame();
            if (!cam) co_return;  // the camera went with its scene
        }
    }
    // The last shake ends away from the origin, so the camera is put back before the callback
    // runs.
    cam->setPosition(origin);
    if (callback) callback();
}

}  // namespace TLib
