/*
 * Runs a timed move of a target between two markers. Both directions go through begin, which loads
 * the mover and puts the target at its start; update then advances the mover until it reports
 * arrival. The direction flag records the last run or snap, and toggle reads it to go the other
 * way. Marker positions are read when a run begins, so a marker that moves later counts only from
 * the next run or loop pass.
 */
#include "framework/ui/UIMoveTransform.h"

#include "engine/time/Time.h"

namespace TLib {

engine::Vector3 UIMoveTransform::fromPosition() const {
    return m_from ? m_from->transform()->position() : engine::Vector3{};
}
engine::Vector3 UIMoveTransform::toPosition() const { return m_to ? m_to->transform()->position() : engine::Vector3{}; }

void UIMoveTransform::begin(bool reverse, bool isLoop, Action endCallback) {
    m_isReverse = reverse;
    m_isLoop = isLoop;
    m_endCallback = std::move(endCallback);
    m_mover.initialize(reverse ? toPosition() : fromPosition(), reverse ? fromPosition() : toPosition(), m_moveTime);
    if (auto* t = m_target.get()) t->transform()->setPosition(m_mover.startPos());
    m_isMoving = true;
}

void UIMoveTransform::play(bool isLoop, Action endCallback) { begin(false, isLoop, std::move(endCallback)); }
void UIMoveTransform::reverse(bool isLoop, Action endCallback) { begin(true, isLoop, std::move(endCallback)); }

// The flag starts as false, so a first toggle with no earlier run or snap goes from m_to to
// m_from.
void UIMoveTransform::toggle(Action endCallback) {
    if (m_isReverse) play(false, std::move(endCallback));
    else reverse(false, std::move(endCallback));
}

void UIMoveTransform::setFromPosition() {
    // Without the stop, a running move would overwrite the snapped position on the next update.
    // The end callback of that move isn't called.
    stop();
    m_isReverse = true;
    if (auto* t = m_target.get()) t->transform()->setPosition(fromPosition());
}

void UIMoveTransform::setToPosition() {
    stop();
    m_isReverse = false;
    if (auto* t = m_target.get()) t->transform()->setPosition(toPosition());
}

bool UIMoveTransform::isFromPosition() const { return m_target && m_target->transform()->position() == fromPosition(); }
bool UIMoveTransform::isToPosition() const { return m_target && m_target->transform()->position() == toPosition(); }

void UIMoveTransform::update() {
    if (!m_isMoving) return;
    bool arrived = false;
    m_mover.update(engine::Time::deltaTime(), m_moveCurve ? &*m_moveCurve : nullptr, nullptr,
                   [&](bool done, engine::Vector3 p) {
                       if (auto* t = m_target.get()) t->transform()->setPosition(p);
                       arrived = done;
                   });
    if (!arrived) return;
    if (m_isLoop) {
        // Called through a copy, because the callback may start another move and so replace
        // m_endCallback while it is still executing.
        Action cb = m_endCallback;
        if (cb) cb();
        // The callback may have changed the loop flag or the callback.
        begin(m_isReverse, m_isLoop, m_endCallback);
        return;
    }
    // Cleared before the callback, so that a move started inside it stays running.
    m_isMoving = false;
    Action cb = m_endCallback;
    if (cb) cb();
}

}  // namespace TLib
