/*
 * Blends one entity's pose into another's with a routine that applies an in-between pose each
 * frame. start replaces a running blend, coTransform samples both poses and steps through them,
 * and the end snaps to the target before the final callback. The component can destroy its own
 * entity afterwards, which makes it usable as a throwaway helper.
 */
#include "framework/ui/UITransformObject.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/graphics/UIHelper.h"

namespace TLib {

namespace {
struct Pose {
    engine::Vector3 position, scale, euler;
    engine::Vector2 size;
};
// The entity needs a RectTransform. Scale and angles are local values, so under parents that are
// scaled or turned differently equal numbers can still look different.
Pose poseOf(engine::Entity* e) {
    auto* rt = engine::ui::RectTransform::of(e);
    return {e->transform()->position(),
            e->transform()->localScale(),
            e->transform()->localEulerAngles(),
            {rt->rect().width, rt->rect().height}};
}
void apply(engine::Entity* e, const Pose& p) {
    auto* rt = engine::ui::RectTransform::of(e);
    rt->setSizeWithCurrentAnchors(0, p.size.x);
    rt->setSizeWithCurrentAnchors(1, p.size.y);
    e->transform()->setPosition(p.position);
    e->transform()->setLocalScale(p.scale);
    e->transform()->setLocalEulerAngles(p.euler);
}
}  // namespace

UITransformObject* UITransformObject::create(engine::Entity* parent) {
    engine::Entity* e = parent ? parent->createChild("UITransformObject") : engine::Entity::create("UITransformObject");
    if (parent) UIHelper::setParent(parent->transform(), e->transform(), false);
    return e->addComponent<UITransformObject>();
}

void UITransformObject::start(engine::Entity* src, engine::Entity* dest, float transformTime, bool isDoneDestroy,
                              std::function<void(bool done)> callback) {
    // The earlier blend stops where it is, without its callback(true). This happens even when the
    // new source or target is null.
    if (m_coTransform) stopRoutine(m_coTransform);
    m_coTransform.reset();
    if (!src || !dest) return;
    m_coTransform = startRoutine(coTransform(src, dest, transformTime, isDoneDestroy, std::move(callback)));
}

engine::Routine UITransformObject::coTransform(engine::Ref<engine::Entity> src, engine::Ref<engine::Entity> dest,
                                               float transformTime, bool isDoneDestroy,
                                               std::function<void(bool)> callback) {
    // Both poses are read once, so a target that moves or is destroyed later does not change the
    // blend.
    const Pose from = poseOf(src.get());
    const Pose to = poseOf(dest.get());
    float elapsed = 0.f;
    // With a time of 1 and frames of 0.25, t takes 0, 0.25, 0.5 and 0.75. A time of zero or less
    // skips the loop and goes straight to the final pose.
    while (elapsed < transformTime) {
        if (!src) co_return;
        const float t = std::min(1.f, elapsed / transformTime);
        // Angles blend as plain numbers: 350 to 10 passes through 180 rather than the short way
        // over 0.
        apply(src.get(),
              {engine::Vector3::lerp(from.position, to.position, t), engine::Vector3::lerp(from.scale, to.scale, t),
               engine::Vector3::lerp(from.euler, to.euler, t), engine::Vector2::lerp(from.size, to.size, t)});
        elapsed += engine::Time::deltaTime();
        if (callback) callback(false);
        co_await engine::nextFrame();
    }
    // The loop ends before t reaches 1, so the exact target pose is set here.
    if (src) apply(src.get(), to);
    // Cleared before the callback, so that a new start made from it does not try to stop this
    // routine while it is still running.
    m_coTransform.reset();
    if (callback) callback(true);
    if (isDoneDestroy) engine::destroy(entity());
}

void UITransformObject::Dispose(bool disposing) {
    UIPanel::Dispose(disposing);
    if (disposing) {
        if (m_coTransform) stopRoutine(m_coTransform);
        m_coTransform.reset();
    }
}

}  // namespace TLib
