#pragma once
// A trail behind a moving entity: every late frame, while emitting, the
// entity's world position is added as a point when it is at least
// minVertexDistance from the newest point; points older than `time` seconds
// (game time) drop off the tail. Width and colour run from the start (the
// newest point, at the entity) to the end (the oldest). The renderers draw
// it as a strip; headless runs keep the points for tests to read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Clone.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    float age = 0;
};

class TrailRenderer : public Cloneable<TrailRenderer> {
public:
    void onEnable() override { clear(); }
    void lateUpdate() override;

    // Ages the points by dt, drops the expired ones and adds the entity's position.
    void advance(float dt);
    void clear() { m_points.clear(); }

    float time() const { return m_time; }
    void setTime(float seconds) { m_time = seconds > 0 ? seconds : 0; }
    float minVertexDistance() const { return m_minDistance; }
    void setMinVertexDistance(float d) { m_minDistance = d > 0 ? d : 0; }
    bool emitting() const { return m_emitting; }
    void setEmitting(bool on) { m_emitting = on; }
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void setStartWidth(float w) { m_startWidth = w; }
    void setEndWidth(float w) { m_endWidth = w; }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void setStartColor(Color c) { m_startColor = c; }
    void setEndColor(Color c) { m_endColor = c; }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }

    // Newest first.
    const std::vector<TrailPoint>& points() const { return m_points; }
    int positionCount() const { return static_cast<int>(m_points.size()); }
    // Width and colour at a fraction 0 (newest) .. 1 (oldest) along the trail.
    float widthAt(float t) const { return math::lerp(m_startWidth, m_endWidth, t); }
    Color colorAt(float t) const { return Color::lerp(m_startColor, m_endColor, t); }

private:
    std::vector<TrailPoint> m_points;
    float m_time = 1.f, m_minDistance = 0.1f;
    bool m_emitting = true;
    float m_startWidth = 0.2f, m_endWidth = 0.f;
    Color m_startColor = Color::white(), m_endColor{1, 1, 1, 0};
    int m_sortingOrder = 0;
};

}  // namespace engine
