/*
 * Guards access to the line's points: a negative count empties the line, and reading an index out
 * of range gives a default point.
 */
#include "engine/world/LineRenderer.h"

namespace engine {

void LineRenderer::setPositionCount(int n) { m_positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }

Vector3 LineRenderer::getPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return m_positions[static_cast<size_t>(i)];
}

void LineRenderer::setPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) return;
    m_positions[static_cast<size_t>(i)] = p;
}

}  // namespace engine
