/*
 * Carries a transform along a straight line at constant speed while a second routine turns it to
 * face the way it goes. The call to move empties both handle slots and starts coMove, whose first
 * step starts coForward; from then on the two advance separately, frame by frame. A routine that
 * reaches its end empties its own slot, so the mover has to stay alive while they run.
 */
#include "framework/core/motion/EngineObjectMover.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "framework/core/console/Console.h"
#include "framework/core/motion/CoroutineHelper.h"
#include "framework/core/motion/TransformForward.h"

namespace TLib {

using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

void EngineObjectMover::move(engine::Component* component, Transform* target, Vector3 destPosition, float moveV,
                             bool isLocal, Callback callback) {
    Console::assertion(component != nullptr, "component is null");
    if (!component) return;
    // A filled slot makes startCoroutine drop the new routine, so without this stop a second move
    // would be ignored while the first still runs.
    stop(component);
    CoroutineHelper::startCoroutine(
        component, m_coMove, [=, this] { return coMove(component, target, destPosition, moveV, isLocal, callback); });
    // A move that ended inside its start leaves no slot behind.
    if (m_coMove.isDone()) m_coMove.reset();
}

void EngineObjectMover::stop(engine::Component* component) {
    Console::assertion(component != nullptr, "component is null");
    if (!component) return;
    CoroutineHelper::stopCoroutine(component, m_coMove);
    CoroutineHelper::stopCoroutine(component, m_coForward);
}

void EngineObjectMover::stopMove(engine::Component* component) { CoroutineHelper::stopCoroutine(component, m_coMove); }

void EngineObjectMover::stopForward(engine::Component* component) {
    CoroutineHelper::stopCoroutine(component, m_coForward);
}

void EngineObjectMover::forward(engine::Component* component, Transform* target, Vector3 destDir, float moveTime) {
    stopForward(component);
    CoroutineHelper::startCoroutine(component, m_coForward,
                                    [=, this] { return coForward(target, destDir, moveTime, 1.f); });
    // A turn that needs no time ends before its handle is stored, so the reset inside coForward
    // comes too early for it.
    if (m_coForward.isDone()) m_coForward.reset();
}

Routine EngineObjectMover::coMove(engine::Component* component, Transform* target, Vector3 destPosition, float moveV,
                                  bool isLocal, Callback callback) {
    Ref<Transform> t(target);
    if (!t) co_return;
    Vector3 start = isLocal ? t->localPosition() : t->position();
    Vector3 dir = destPosition - start;
    float length = dir.magnitude();
    dir = dir.normalized();
    forward(component, target, dir, length / moveV);
    float covered = 0.f;
    while (covered < length) {
        float step = moveV * engine::Time::deltaTime();
        // Trims the last step: with 10 units to go at 4 per frame the steps are 4, 4 and 2.
        if (covered + step > length) step = length - covered;
        covered += step;
        if (isLocal) t->setLocalPosition(t->localPosition() + dir * step);
        else t->setPosition(t->position() + dir * step);
        if (callback) callback(false);
        co_await engine::nextFrame();
        if (!t) co_return;
    }
    if (isLocal) t->setLocalPosition(destPosition);
    else t->setPosition(destPosition);
    // Emptied before the arrival report, because a reset after it would wipe the handle of a move
    // begun in the callback.
    m_coMove.reset();
    if (callback) callback(true);
}

Routine EngineObjectMover::coForward(Transform* target, Vector3 destDir, float moveTime, float maxRotationTime) {
    Ref<Transform> t(target);
    if (!t) co_return;
    Vector3 f0 = detail::forwardOf(*t);
    // No time when already facing that way, the whole time when facing away.
    float rotationTime = maxRotationTime * (1.f - (Vector3::dot(f0, destDir) + 1.f) * 0.5f);
    // A target at a right angle (dot 0) gets half of maxRotationTime, 0.5 s of 1 s; a 0.3 s trip
    // cuts that to 0.3 s, so the turn takes no longer than the trip.
    rotationTime = std::min(rotationTime, moveTime);
    float elapsed = 0.f;
    while (elapsed < rotationTime) {
        elapsed = std::min(rotationTime, elapsed + engine::Time::deltaTime());
        detail::setForward(*t, detail::slerp(f0, destDir, elapsed / rotationTime));
        co_await engine::nextFrame();
        if (!t) co_return;
    }
    detail::setForward(*t, destDir);
    m_coForward.reset();
}

}  // namespace TLib
