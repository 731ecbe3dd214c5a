/*
 * Steps a point along a line by distance covered, not by time alone. initialize measures the line
 * and derives a base speed from the planned time; update then adds speed times dt and turns the
 * covered fraction into a position. A line of no length reports arrival on the first update.
 */
#include "framework/core/motion/Mover.h"

#include <algorithm>

#include "framework/core/console/Console.h"

namespace TLib {

using engine::Vector3;

void Mover::initialize(Vector3 _startPos, Vector3 _endPos, float moveTime) {
    Console::assertion(moveTime > 0.f, "Invalid moveTime {0}", moveTime);
    m_startPos = _startPos;
    m_endPos = _endPos;
    m_moveTime = moveTime;
    m_curPos = _startPos;
    m_elapsedMoveLen = 0.f;
    m_elapsedTime = 0.f;
    // Has to come before calcMoveV, which takes the length measured here.
    calcDir();
    calcMoveV(m_totalMoveLen, moveTime);
}

void Mover::calcDir() {
    m_dir = m_endPos - m_startPos;
    m_totalMoveLen = m_dir.magnitude();
    m_dir = m_dir.normalized();
}

void Mover::calcMoveV(float moveLen, float moveTime) {
    m_moveV = moveLen / moveTime;
    m_moveV0 = m_moveV;
}

float Mover::calvLastMoveTime() const { return m_totalMoveLen / m_moveV; }

void Mover::update(float dt, const engine::AnimationCurve* moveCurve, const engine::AnimationCurve* accelerationCurve,
                   const Callback& callback) {
    if (m_totalMoveLen <= 0.f) {
        if (callback) callback(true, m_curPos);
        return;
    }
    m_elapsedTime = std::min(m_elapsedTime + dt, m_moveTime);
    // Built on the base speed so that changes don't pile up: base 2, curve value 3 and 0.5 s
    // elapsed give 3.5.
    if (accelerationCurve) m_moveV = m_moveV0 + accelerationCurve->evaluate(m_elapsedTime / m_moveTime) * m_elapsedTime;

    float covered = m_moveV * dt + m_elapsedMoveLen;
    // Covering exactly the whole length still reports false; arrival takes a further step.
    if (covered > m_totalMoveLen) {
        m_curPos = m_endPos;
        if (callback) callback(true, m_endPos);
        return;
    }
    m_elapsedMoveLen = covered;
    float t = std::min(1.f, covered / m_totalMoveLen);
    if (moveCurve) t = moveCurve->evaluate(t);
    m_curPos = m_startPos + (m_endPos - m_startPos) * engine::math::clamp01(t);
    if (callback) callback(false, m_curPos);
}

}  // namespace TLib
