#pragma once
// A scroll view: the content rectangle moves inside a viewport (clipped by a
// RectMask2D on the viewport) when the pointer drags anywhere over the view.
// The view needs a raycast target of its own (an image on the scroll view or
// the viewport) so that a drag over empty space reaches it; items inside with
// buttons keep their clicks until the drag threshold is passed.
//
// Motion runs in lateUpdate on unscaled time, so lists keep scrolling while
// the game is paused. Positions are in the viewport's local space (canvas
// units); velocity is in canvas units per second.
#include "engine/scene/Clone.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,  // the content goes anywhere
        Elastic,  // may be pulled past the edges, springs back on release
        Clamped,  // stops at the edges
    };

    ScrollRect() = default;
    // A copy takes the settings and handles, not the listeners or the motion.
    ScrollRect(const ScrollRect& other);
    ScrollRect& operator=(const ScrollRect&) = delete;

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;
    void remapRefs(const CloneMap& map) override;

    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* content) { m_content = content; }
    // Without a viewport the scroll view's own rectangle is the view.
    RectTransform* viewport() const { return m_viewport.get(); }
    void setViewport(RectTransform* viewport) { m_viewport = viewport; }
    RectTransform* viewRect() const;

    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool v) { m_horizontal = v; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool v) { m_vertical = v; }

    MovementType movementType() const { return m_movementType; }
    void setMovementType(MovementType t) { m_movementType = t; }
    // Seconds an elastic overshoot takes to return to the edge.
    float elasticity() const { return m_elasticity; }
    void setElasticity(float seconds) { m_elasticity = seconds > 0.f ? seconds : 0.f; }

    bool inertia() const { return m_inertia; }
    void setInertia(bool v) { m_inertia = v; }
    // The fraction of the velocity left after one second of free motion (0..1).
    float decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(float rate) { m_decelerationRate = math::clamp01(rate); }

    Vector2 velocity() const { return m_velocity; }
    void setVelocity(Vector2 v) { m_velocity = v; }
    void stopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    // 0..1 on each axis: 0 shows the left / bottom end of the content, 1 the
    // right / top end (outside 0..1 while pulled past an edge). An axis whose
    // content fits the view reads 0 (or 1 when the content's lower edge is
    // above the view's). Set values are kept to 0..1.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void setHorizontalNormalizedPosition(float value) { setNormalizedPositionAxis(value, 0); }
    void setVerticalNormalizedPosition(float value) { setNormalizedPositionAxis(value, 1); }

    // Moves the content so that a descendant of it sits in the middle of the
    // view, on the enabled axes, kept inside the edges unless the movement is
    // unrestricted. False when the entity is not inside the content.
    bool scrollTo(Entity* child);

    // The normalized position, once per frame in which the content moved.
    Event<Vector2>& onValueChanged() { return m_onValueChanged; }

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // Both rectangles in the view's local space; content that is smaller
    // than the view on an axis counts as view-sized around its pivot.
    bool bounds(Bounds& view, Bounds& content);
    // What must be added to the content's position, moved by delta, to bring
    // it back inside the edges (zero when unrestricted).
    Vector2 calculateOffset(Vector2 delta);
    void setContentPosition(Vector2 position);
    void setNormalizedPositionAxis(float value, int axis);
    bool screenToView(Vector2 screen, Vector2& out) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Vector2 m_velocity{};
    bool m_dragging = false;
    Vector2 m_pointerStart{};
    Vector2 m_contentStart{};
    Vector2 m_prevPosition{};
    bool m_hasPrev = false;
    float m_springElapsed[2] = {0.f, 0.f};
    Event<Vector2> m_onValueChanged;
};

}  // namespace engine::ui
