/*
 * Moves a camera towards the weighted centre of its targets. The late frame and followNow both end
 * in step, which works out the goal, eases each axis separately and writes the result through
 * moveTo. Reads go through targets(), which first drops references to vanished objects, so the
 * averaging loop can dereference each one.
 */
#include "engine/world/CameraFollow2D.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/world/Parallax.h"

namespace engine {

void CameraFollow2D::remapRefs(const CloneMap& map) {
    for (auto& t : m_targets) map.remap(t.target);
}

void CameraFollow2D::addTarget(Transform* target, float influenceX, float influenceY, Vector2 offset) {
    if (!target) return;
    m_targets.push_back({Ref<Transform>(target), influenceX, influenceY, offset});
}

void CameraFollow2D::removeTarget(Transform* target) {
    std::erase_if(m_targets, [target](const CameraTarget& t) { return t.target.get() == target; });
}

const std::vector<CameraTarget>& CameraFollow2D::targets() {
    std::erase_if(m_targets, [](const CameraTarget& t) { return !t.target; });
    return m_targets;
}

Vector2 CameraFollow2D::targetsMidPoint() {
    Vector3 own = transform()->position();
    float sx = 0, sy = 0, wx = 0, wy = 0;
    for (const auto& t : targets()) {
        Vector3 p = t.target->position();
        // The offset is added before the division, so it is shared out over the total influence:
        // targets at x 0 and 10 with influence 1 each, one offset by 2, centre on 6 instead of 5.
        sx += p.x * t.influenceX + t.offset.x;
        sy += p.y * t.influenceY + t.offset.y;
        wx += t.influenceX;
        wy += t.influenceY;
    }
    return {wx != 0 ? sx / wx : own.x, wy != 0 ? sy / wy : own.y};
}

void CameraFollow2D::moveTo(Vector2 p) {
    Vector3 own = transform()->position();
    transform()->setPosition({p.x, p.y, own.z});
    if (auto* parallax = entity()->getComponent<Parallax>()) parallax->apply();
}

void CameraFollow2D::centerOnTargets() {
    if (targets().empty()) return;
    moveTo(targetsMidPoint());
}

void CameraFollow2D::step(float dt) {
    if (targets().empty()) return;
    Vector2 goal = targetsMidPoint();
    Vector3 own = transform()->position();
    auto follow = [dt](float from, float to, float smooth) {
        // Tested before dt, so an unsmoothed axis snaps even in a frame without elapsed time.
        if (smooth <= 0) return to;
        if (dt <= 0) return from;
        // The exponential makes the result independent of frame rate: towards a still goal, two
        // half steps land where one full step does.
        return from + (to - from) * (1.f - std::exp(-dt / smooth));
    };
    moveTo({follow(own.x, goal.x, m_smoothX), follow(own.y, goal.y, m_smoothY)});
}

void CameraFollow2D::followNow() { step(Time::deltaTime()); }

void CameraFollow2D::lateUpdate() {
    if (m_mode == UpdateMode::LateUpdate) step(Time::deltaTime());
}

}  // namespace engine
