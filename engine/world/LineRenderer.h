#pragma once
// A polyline through a settable number of positions, with a width and a
// colour at each end. The renderers draw it; headless runs keep the state.
#include <vector>

#include "engine/scene/Clone.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer : public Cloneable<LineRenderer> {
public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    // Growing keeps the old points and adds points at the origin.
    void setPositionCount(int n);
    Vector3 getPosition(int index) const;
    // Out-of-range indices are ignored.
    void setPosition(int index, Vector3 p);
    const std::vector<Vector3>& positions() const { return m_positions; }
    void setPositions(const std::vector<Vector3>& points) { m_positions = points; }

    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void setStartWidth(float w) { m_startWidth = w; }
    void setEndWidth(float w) { m_endWidth = w; }
    void setWidth(float w) { m_startWidth = m_endWidth = w; }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void setStartColor(Color c) { m_startColor = c; }
    void setEndColor(Color c) { m_endColor = c; }
    void setColor(Color c) { m_startColor = m_endColor = c; }
    bool useWorldSpace() const { return m_useWorldSpace; }
    void setUseWorldSpace(bool v) { m_useWorldSpace = v; }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }

    // Width and colour at a fraction 0..1 along the line.
    float widthAt(float t) const { return math::lerp(m_startWidth, m_endWidth, t); }
    Color colorAt(float t) const { return Color::lerp(m_startColor, m_endColor, t); }

private:
    std::vector<Vector3> m_positions;
    float m_startWidth = 1.f, m_endWidth = 1.f;
    Color m_startColor = Color::white(), m_endColor = Color::white();
    bool m_useWorldSpace = true;
    int m_sortingOrder = 0;
};

}  // namespace engine
