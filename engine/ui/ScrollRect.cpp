/*
 * Moves a content rectangle under a viewport by drag, inertia and spring-back, and converts its
 * place to and from a normalized position. Both rectangles are first brought into the view's local
 * space by bounds, and calculateOffset turns them into the correction that the drag, the frame
 * update and scrollTo share. The drag handlers place the content directly and leave the velocity
 * to lateUpdate, which measures it while the pointer is down and spends it after release.
 * lateUpdate also compares the content's position with the last frame's, so listeners hear of
 * moves made by code as well.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Offsets below this are rounding left over from the corner transforms.
constexpr float kEpsilon = 1e-3f;
// Below this speed (units per second) free motion stops.
constexpr float kRestSpeed = 1.f;

float& at(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretching` past an edge is drawn: less and
// less the further it is pulled, never more than the view's size.
float rubberDelta(float overStretching, float viewSize) {
    // With a view of 100, a pull of 100 is drawn as (1 - 1 / 1.55) * 100, about 35.5; the sign of
    // the pull is kept.
    if (viewSize <= 0.f) return 0.f;
    float a = std::fabs(overStretching);
    return (1.f - 1.f / (a * 0.55f / viewSize + 1.f)) * viewSize * (overStretching < 0.f ? -1.f : 1.f);
}

// The ease-out of the spring-back: the part of the overshoot left at u (0..1) of its time.
float springLeft(float u) {
    // Halfway through the time an eighth of the overshoot is left.
    float r = 1.f - u;
    return r * r * r;
}

bool isInside(const Entity* e, const Entity* ancestor) {
    // An entity counts as inside itself, which is why scrollTo rules out the content separately.
    for (const Entity* p = e; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}
}  // namespace

// Since m_hasPrev starts out false in the copy, its first lateUpdate records a position without
// reporting a move.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect>(other),
      IBeginDragHandler(),
      IDragHandler(),
      IEndDragHandler(),
      m_content(other.m_content),
      m_viewport(other.m_viewport),
      m_horizontal(other.m_horizontal),
      m_vertical(other.m_vertical),
      m_movementType(other.m_movementType),
      m_elasticity(other.m_elasticity),
      m_inertia(other.m_inertia),
      m_decelerationRate(other.m_decelerationRate) {}

// viewRect falls back on this entity's own transform when no viewport is set, so it has to be a
// RectTransform.
void ScrollRect::awake() { RectTransform::of(entity()); }

void ScrollRect::remapRefs(const CloneMap& map) { map.remap(m_content, m_viewport); }

void ScrollRect::onDisable() {
    // A drag cut short here must not go on when the component is enabled again.
    m_dragging = false;
    m_velocity = {};
    m_springElapsed[0] = m_springElapsed[1] = 0.f;
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_viewport.get()) return v;
    return entity() ? entity()->transformAs<RectTransform>() : nullptr;
}

bool ScrollRect::bounds(Bounds& view, Bounds& content) {
    RectTransform* v = viewRect();
    RectTransform* c = m_content.get();
    if (!v || !c) return false;
    // The derived positions up the chain must be current before corners are converted into this
    // space.
    v->syncChain();
    Rect vr = v->rect();
    view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};

    Vector3 corners[4];
    c->getWorldCorners(corners);
    // The inverted start lets the first corner set both ends. Taking extremes over all four
    // corners gives an upright box even when the content is rotated or scaled against the view.
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (auto& w : corners) {
        Vector3 p = v->inverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    content = {lo, hi};
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vector2 pivot = c->pivot();
    // A content height of 100 in a view of 300 with pivot y 1 puts the whole 200 below: the top
    // stays and the bottom moves down. Afterwards the content is at least view-sized, so an edge
    // correction on one side cannot open a gap on the other.
    for (int axis = 0; axis < 2; ++axis) {
        float diff = at(view.size(), axis) - at(content.size(), axis);
        if (diff > 0.f) {
            at(content.min, axis) -= diff * at(pivot, axis);
            at(content.max, axis) += diff * (1.f - at(pivot, axis));
        }
    }
    return true;
}

Vector2 ScrollRect::calculateOffset(Vector2 delta) {
    Vector2 offset{};
    if (m_movementType == MovementType::Unrestricted) return offset;
    Bounds view, content;
    if (!bounds(view, content)) return offset;
    Vector2 min = content.min + delta, max = content.max + delta;
    if (m_horizontal) {
        // With the view from 0 to 100 and content from 20 to 220, the left edge shows a gap and
        // the offset is -20.
        if (min.x > view.min.x) offset.x = view.min.x - min.x;
        else if (max.x < view.max.x) offset.x = view.max.x - max.x;
    }
    if (m_vertical) {
        // The top edge first: a list reads from its top.
        if (max.y < view.max.y) offset.y = view.max.y - max.y;
        else if (min.y > view.min.y) offset.y = view.min.y - min.y;
    }
    // Without this cut-off, rounding would count as an overshoot and keep starting the spring in
    // lateUpdate.
    if (std::fabs(offset.x) < kEpsilon) offset.x = 0.f;
    if (std::fabs(offset.y) < kEpsilon) offset.y = 0.f;
    return offset;
}

void ScrollRect::setContentPosition(Vector2 position) {
    RectTransform* c = m_content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position == current) return;
    c->setAnchoredPosition(position);
}

bool ScrollRect::screenToView(Vector2 screen, Vector2& out) const {
    RectTransform* v = viewRect();
    if (!v) return false;
    // Outside world-space canvases, screen coordinates are used directly as world coordinates.
    Vector3 world{screen.x, screen.y, 0};
    Canvas* canvas = Canvas::canvasOf(v->entity());
    if (canvas && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) {
        // The same ray the event system casts into a world-space canvas.
        Camera* cam = canvas->rootCanvas()->worldCamera();
        if (!cam) cam = Camera::main();
        if (!cam) return false;
        float z = canvas->rootCanvas()->transform()->position().z;
        // The depth is the distance along world z between the camera and the root canvas.
        world = cam->screenToWorldPoint({screen.x, screen.y, z - cam->transform()->position().z});
    }
    v->syncChain();
    Vector3 local = v->inverseTransformPoint(world);
    out = {local.x, local.y};
    return true;
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* c = m_content.get();
    if (!c || !isActiveAndEnabled()) return;
    // From the press point, so the content stays under the finger once the threshold is passed.
    if (!screenToView(e.pressPosition, m_pointerStart)) return;
    // Pointer and content starts are taken as a pair, and onDrag works from them each time, so
    // errors do not add up over the drag.
    m_contentStart = c->anchoredPosition();
    m_dragging = true;
    m_velocity = {};
    m_springElapsed[0] = m_springElapsed[1] = 0.f;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* c = m_content.get();
    if (!m_dragging || !c) return;
    Vector2 local;
    if (!screenToView(e.position, local)) return;
    Vector2 current = c->anchoredPosition();
    Vector2 position = m_contentStart + (local - m_pointerStart);
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    // The delta is relative to the current position because bounds measures the content where it
    // is now.
    Vector2 offset = calculateOffset(position - current);
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        Bounds view, content;
        if (bounds(view, content)) {
            // The offset is the pull past the edge with its sign reversed. Content pulled 100 too
            // far right in a view of 100 has offset -100: adding it returns to the edge, and
            // subtracting the rubber value of -35.5 leaves 35.5 showing.
            if (offset.x != 0.f) position.x -= rubberDelta(offset.x, view.size().x);
            if (offset.y != 0.f) position.y -= rubberDelta(offset.y, view.size().y);
        }
    }
    setContentPosition(position);
}

// The velocity is kept, so lateUpdate carries the content on from the speed of the drag.
void ScrollRect::onEndDrag(PointerEventData& /*e*/) { m_dragging = false; }

void ScrollRect::lateUpdate() {
    RectTransform* c = m_content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Measured before this frame's motion; the spring timers below are also reset by this value.
    Vector2 offset = calculateOffset({});
    if (!m_dragging && dt > 0.f && (!(offset == Vector2{}) || !(m_velocity == Vector2{}))) {
        Vector2 current = c->anchoredPosition();
        Vector2 position = current;
        bool enabledAxis[2] = {m_horizontal, m_vertical};
        for (int axis = 0; axis < 2; ++axis) {
            if (!enabledAxis[axis]) {
                at(m_velocity, axis) = 0.f;
                continue;
            }
            float over = at(offset, axis);
            // The spring takes over from inertia: content that coasts past an edge loses its speed
            // in the next frame and heads back.
            if (m_movementType == MovementType::Elastic && over != 0.f) {
                // Back to the edge on an ease-out that ends exactly after the elasticity time.
                at(m_velocity, axis) = 0.f;
                float t0 = m_springElapsed[axis], t1 = t0 + dt;
                float left = 0.f;
                // Only the present overshoot is known, so each frame keeps the ratio of the
                // curve's values at its end and start. With an elasticity of 0.1 and frames of
                // 0.05, the first keeps 0.125 of the overshoot and the second reaches the end and
                // keeps none. The divisor is not zero, as t0 lies before t1 and t1 before the end.
                if (m_elasticity > 0.f && t1 < m_elasticity)
                    left = springLeft(t1 / m_elasticity) / springLeft(t0 / m_elasticity);
                at(position, axis) += over * (1.f - left);
                m_springElapsed[axis] = t1;
                continue;
            }
            m_springElapsed[axis] = 0.f;
            float& v = at(m_velocity, axis);
            if (m_inertia) {
                // The power makes the decay independent of the frame rate: at a rate of 0.135, a
                // speed of 100 is 13.5 after one second, however many frames that took.
                v *= std::pow(m_decelerationRate, dt);
                // The decay alone only approaches zero, so slow motion is cut off.
                if (std::fabs(v) < kRestSpeed) v = 0.f;
                at(position, axis) += v * dt;
            } else {
                v = 0.f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // The content has not moved yet, so the planned step is passed as the delta.
            Vector2 back = calculateOffset(position - current);
            position += back;
            // Motion that runs into an edge ends there.
            if (back.x != 0.f) m_velocity.x = 0.f;
            if (back.y != 0.f) m_velocity.y = 0.f;
        }
        setContentPosition(position);
    }
    if (offset.x == 0.f) m_springElapsed[0] = 0.f;
    if (offset.y == 0.f) m_springElapsed[1] = 0.f;

    Vector2 now = c->anchoredPosition();
    if (m_dragging && m_inertia && dt > 0.f && m_hasPrev) {
        Vector2 frameVelocity = (now - m_prevPosition) / dt;
        // The speed follows the content as drawn, rubber included, and is smoothed: a frame of
        // 0.02 seconds blends in a fifth of the new value.
        m_velocity = Vector2::lerp(m_velocity, frameVelocity, dt * 10.f);
    }
    bool moved = m_hasPrev && !(now == m_prevPosition);
    m_prevPosition = now;
    m_hasPrev = true;
    // Invoked after the previous position is stored, so a move made by a listener is noticed in
    // the next frame.
    if (moved) m_onValueChanged.invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

float ScrollRect::horizontalNormalizedPosition() {
    Bounds view, content;
    if (!bounds(view, content)) return 0.f;
    float hidden = content.size().x - view.size().x;
    // bounds has widened small content to the view's size, so this case also keeps the division
    // below away from zero.
    if (hidden <= kEpsilon) return view.min.x > content.min.x + kEpsilon ? 1.f : 0.f;
    return (view.min.x - content.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
    Bounds view, content;
    if (!bounds(view, content)) return 0.f;
    float hidden = content.size().y - view.size().y;
    if (hidden <= kEpsilon) return view.min.y > content.min.y + kEpsilon ? 1.f : 0.f;
    // A view from 0 to 100 over content from -50 to 150 hides 100 and reads 0.5.
    return (view.min.y - content.min.y) / hidden;
}

void ScrollRect::setNormalizedPosition(Vector2 value) {
    setNormalizedPositionAxis(value.x, 0);
    setNormalizedPositionAxis(value.y, 1);
}

void ScrollRect::setNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = m_content.get();
    Bounds view, content;
    if (!c || !bounds(view, content)) return;
    float hidden = at(content.size(), axis) - at(view.size(), axis);
    if (hidden <= kEpsilon) return;  // all of it shows: nothing to scroll
    // The reading formula solved for the content's lower edge: with the view at 0, 100 hidden and
    // a value of 0.25, that edge belongs at -25.
    float wantedMin = at(view.min, axis) - math::clamp01(value) * hidden;
    Vector2 position = c->anchoredPosition();
    at(position, axis) += wantedMin - at(content.min, axis);
    // Written directly: the axis switches govern the pointer, not the code.
    c->setAnchoredPosition(position);
    // Left-over speed would carry the content away from the position just set.
    at(m_velocity, axis) = 0.f;
}

bool ScrollRect::scrollTo(Entity* child) {
    RectTransform* c = m_content.get();
    RectTransform* v = viewRect();
    if (!c || !v || !child || child == c->entity() || !isInside(child, c->entity())) return false;
    Vector3 world;
    if (auto* rt = child->transformAs<RectTransform>()) world = rt->worldCenter();
    else world = child->transform()->position();
    v->syncChain();
    Vector3 local = v->inverseTransformPoint(world);
    Vector2 centre = v->rect().center();
    Vector2 current = c->anchoredPosition();
    Vector2 position = current + (centre - Vector2{local.x, local.y});
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    // Applied for elastic movement too, so a child near an end stops short of the middle instead
    // of setting off the spring.
    position += calculateOffset(position - current);
    m_velocity = {};
    setContentPosition(position);
    return true;
}

}  // namespace engine::ui
