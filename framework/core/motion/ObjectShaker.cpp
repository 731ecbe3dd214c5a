/*
 * Displaces the owner's position at random around a rest position recorded by run. An outer
 * routine, counted or endless, handles the delay and the pauses and starts coShake as a routine of
 * its own for each shake, waiting for it to end. The two handles are kept apart so that stop can
 * end both levels. Positions go through one pair of accessors that choose local or world space and
 * do nothing without an owner.
 */
#include "framework/core/motion/ObjectShaker.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/motion/CoroutineHelper.h"

namespace TLib {

using engine::Routine;
using engine::Vector3;

Vector3 ObjectShaker::position() const {
    engine::Transform* t = m_data.owner ? m_data.owner->transform() : nullptr;
    if (!t) return {};
    return m_data.isLocalPosition ? t->localPosition() : t->position();
}

void ObjectShaker::setPosition(Vector3 p) const {
    engine::Transform* t = m_data.owner ? m_data.owner->transform() : nullptr;
    if (!t) return;
    if (m_data.isLocalPosition) t->setLocalPosition(p);
    else t->setPosition(p);
}

void ObjectShaker::run(const Data& data) {
    m_data = data;
    m_oriPosition = position();
    bool loop = m_data.isLoop();
    CoroutineHelper::startCoroutine(m_data.owner.get(), m_coShake,
                                    [this, loop] { return loop ? coShakeLoop() : coShakeCount(); });
    // A series that ended inside its start (no delay, no shakes) leaves no slot behind.
    if (m_coShake.isDone()) m_coShake.reset();
}

void ObjectShaker::stop() {
    engine::Component* owner = m_data.owner.get();
    if (!owner) return;
    CoroutineHelper::stopCoroutine(owner, m_coShake);
    CoroutineHelper::stopCoroutine(owner, m_coShakeOnce);
    // Restored only after both routines are stopped, so no later shake step can move the object
    // away again.
    setPosition(m_oriPosition);
}

Routine ObjectShaker::coShake() {
    float elapsed = 0.f;
    while (elapsed < m_data.shakeTime) {
        elapsed += engine::Time::deltaTime();
        Vector3 d = m_data.shakeDir;
        // An amplitude of 0.5 with intensity 2 gives an offset between -1 and 1 on this axis.
        float x = engine::Random::range(-d.x, d.x) * m_data.shakeIntensity;
        float y = engine::Random::range(-d.y, d.y) * m_data.shakeIntensity;
        float z = engine::Random::range(-d.z, d.z) * m_data.shakeIntensity;
        // Offsets start from the rest position, not the current one, so they don't add up to a
        // drift.
        setPosition(m_oriPosition + Vector3(x, y, z));
        co_await engine::nextFrame();
    }
}

Routine ObjectShaker::coShakeCount() {
    if (m_data.startDelay > 0.f) co_await engine::waitSeconds(m_data.startDelay);
    for (int i = 0; i < m_data.count; ++i) {
        engine::Component* owner = m_data.owner.get();
        if (!owner) co_return;
        m_coShakeOnce = owner->startRoutine(coShake());
        co_await m_coShakeOnce;
        // coShake leaves the object at its last offset, which therefore holds through this pause,
        // the one after the final shake included.
        co_await engine::waitSeconds(m_data.countInterval);
    }
    // A finished series puts the object back where it stood.
    setPosition(m_oriPosition);
    m_coShakeOnce.reset();
    m_coShake.reset();
}

Routine ObjectShaker::coShakeLoop() {
    if (m_data.startDelay > 0.f) co_await engine::waitSeconds(m_data.startDelay);
    for (;;) {
        // Fetched anew for each shake, since the owner may have gone during the waits.
        engine::Component* owner = m_data.owner.get();
        if (!owner) co_return;
        m_coShakeOnce = owner->startRoutine(coShake());
        co_await m_coShakeOnce;
        co_await engine::waitSeconds(m_data.countInterval);
    }
}

}  // namespace TLib
