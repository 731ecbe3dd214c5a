/*
 * Flies a batch of icons from a start position to a destination, one coroutine for each icon.
 * initialize() stores the settings and both end points, then starts coMain(), which launches the
 * icon coroutines and waits until m_finished reaches the batch size before it destroys the entity.
 * Both ways out of coItem() raise m_finished; a new exit that skipped this would keep the effect
 * alive for good.
 */
#include "framework/ui/ItemGainEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/motion/CoroutineHelper.h"
#include "framework/core/math/MathHelper.h"

namespace TLib {

void ItemGainEvent::initialize(const Data& data, Action doneCallback) {
    m_data = data;
    // Both ends are read once here, so the flight keeps its course if the objects later move or go
    // away.
    m_startPosition = data.startObject ? data.startObject->transform()->position() : engine::Vector3{};
    m_destPosition = data.destObject ? data.destObject->transform()->position() : engine::Vector3{};
    m_doneCallback = std::move(doneCallback);
    auto* startRect = data.startObject ? data.startObject->transformAs<engine::ui::RectTransform>() : nullptr;
    auto* destRect = data.destObject ? data.destObject->transformAs<engine::ui::RectTransform>() : nullptr;
    // Size blending needs a rectangle at both ends; with only one, the sizes stay unread and
    // setSizeDelta() is not called.
    m_isAnimationSizeDelta = startRect && destRect;
    if (m_isAnimationSizeDelta) {
        m_startSizeDelta = startRect->sizeDelta();
        m_destSizeDelta = destRect->sizeDelta();
    }
    // Started last, because the coroutines read the fields set above.
    startRoutine(coMain());
}

float ItemGainEvent::getCenterPositionAngle() { return engine::Random::range(0, 2) == 0 ? 90.f : -90.f; }

void ItemGainEvent::doneMove() {
    if (m_doneCallback) m_doneCallback();
}

engine::Routine ItemGainEvent::coMain() {
    const int count = m_data.eventCount;
    for (int i = 0; i < count; ++i) startRoutine(coItem());
    while (m_finished < count) co_await engine::nextFrame();
    engine::destroy(entity());
}

engine::Vector3 ItemGainEvent::calcCenterPosition() {
    // Turns the unit direction of flight by the chosen angle to get a sideways push. Flying along
    // (1, 0, 0), 90 degrees gives (0, -1, 0) and -90 gives (0, 1, 0).
    const engine::Vector3 d = (m_destPosition - m_startPosition).normalized();
    const float a = getCenterPositionAngle() * 3.14159265358979f / 180.f;
    // About the backward axis (0, 0, -1).
    const engine::Vector3 r{d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a), d.z};
    const float t = std::clamp(engine::Random::range(m_centerTRange.x, m_centerTRange.y), 0.f, 1.f);
    const float s = engine::Random::range(m_centerScaleRange.x, m_centerScaleRange.y);
    // t is measured back from the destination: with the start at x = 0, the destination at x = 10
    // and t = 0.2, the base point is x = 8 before the push is added.
    return m_destPosition + (m_startPosition - m_destPosition) * t + r * s;
}

engine::Routine ItemGainEvent::coItem() {
    co_await engine::waitSeconds(engine::Random::range(m_delayRange.x, m_delayRange.y));
    BasePool* icon = createItemObject(m_data.itemType, m_data.poolName);
    if (!icon) {
        doneMove();
        ++m_finished;
        co_return;
    }
    // The icon may be destroyed between frames, so it is looked up again through this reference
    // after each wait.
    engine::Ref<BasePool> iconRef(icon);
    engine::Vector3 euler = icon->transform()->localEulerAngles();
    const engine::Vector3 axis =
        engine::Vector3{engine::Random::value(), engine::Random::value(), engine::Random::value()}.normalized();
    // Progress is counted on the straight distance, not the curve's length: 10 units at speed 5
    // take 2 seconds. A distance of 0 skips the loop, so the division by total is not reached.
    const float total = (m_destPosition - m_startPosition).magnitude();
    float covered = 0.f;
    const engine::Vector3 center = calcCenterPosition();
    icon->transform()->setPosition(m_startPosition);
    while (covered < total) {
        co_await engine::nextFrame();
        BasePool* i = iconRef.get();
        if (!i) break;
        // Capped at total so that the last step has t = 1 and lands on the destination.
        covered = std::min(covered + engine::Time::unscaledDeltaTime() * m_data.moveSpeed, total);
        const float t = covered / total;
        i->transform()->setPosition(MathHelper::bezierCurve(t, m_startPosition, center, m_destPosition));
        if (m_isAnimationSizeDelta) setSizeDelta(m_startSizeDelta + (m_destSizeDelta - m_startSizeDelta) * t);
        if (m_data.isRotation) {
            euler += axis * (engine::Time::unscaledDeltaTime() * m_data.rotationSpeed);
            i->transform()->setLocalEulerAngles(euler);
        }
    }
    if (BasePool* i = iconRef.get()) i->Dispose();
    doneMove();
    if (engine::Entity* dest = m_data.destObject.get()) {
        engine::Ref<engine::Entity> destRef(dest);
        engine::RoutineHandle pulse =
            startRoutine(CoroutineHelper::coPingPongValue(this, 1.0, m_destObjectMaxScale, m_destObjectScaleV, false,
                                                          [destRef](double v, bool) {
                                                              if (engine::Entity* e = destRef.get()) {
                                                                  const float s = static_cast<float>(v);
                                                                  e->transform()->setLocalScale({s, s, s});
                                                              }
                                                          },
                                                          {}));
        co_await pulse;
    }
    // Counted only after the pulse, since coMain() destroys this component, on which the pulse
    // runs, once the last icon is counted.
    ++m_finished;
}

}  // namespace TLib
