/*
 * Derives rectangles and local positions from anchors, pivot, anchored position and size delta,
 * measured against the parent's rectangle. Setters store their values and end in geometryChanged,
 * which syncs the subtree and reports the layout change to the canvas. onChanged works the other
 * way, turning a position written from outside into an anchored position; m_syncing and m_written
 * keep the two directions apart. Rectangles are computed on request, but positions are as fresh as
 * the last sync.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

RectTransform::RectTransform(Entity* owner) : Transform(owner) {}

RectTransform* RectTransform::of(Entity* entity) {
    if (!entity) return nullptr;
    if (auto* rt = entity->transformAs<RectTransform>()) return rt;
    entity->setTransform(std::make_unique<RectTransform>(entity));
    // Asked for again because ownership of the new transform has passed to the entity.
    return entity->transformAs<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = parent();
    return p ? dynamic_cast<RectTransform*>(p) : nullptr;
}

Rect RectTransform::parentRect() const {
    if (auto* p = parentRectTransform()) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    const Canvas* canvas = entity() ? entity()->getComponent<Canvas>() : nullptr;
    const bool root = canvas && canvas->isScreenSpaceRoot();
    return rectWithin(canvas, root, root ? Rect{} : parentRect());
}

Rect RectTransform::rectWithin(const Canvas* canvas, bool screenRoot, const Rect& pr) const {
    Vector2 size;
    if (screenRoot) {
        size = canvas->canvasSize();
    } else {
        // The anchors claim a share of the parent and the size delta adds to it: a parent 400 wide
        // with anchors 0.25 and 0.75 gives 200, and a delta of -20 leaves 180.
        size = {pr.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
                pr.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
    }
    // The pivot is the local origin: at width 180 and pivot 0.5, x runs from -90 to 90.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const { return anchorReferenceIn(parentRect()); }

Vector2 RectTransform::anchorReferenceIn(const Rect& pr) const {
    // The pivot's place between the anchors, in the parent's rectangle.
    float ax = m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x;
    float ay = m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::syncSelf() {
    Canvas* canvas = entity() ? entity()->getComponent<Canvas>() : nullptr;
    const bool root = canvas && canvas->isScreenSpaceRoot();
    syncSelfWithin(canvas, root, root ? Rect{} : parentRect());
}

void RectTransform::syncSelfWithin(Canvas* canvas, bool screenRoot, const Rect& pr) {
    // Makes onChanged ignore the writes below, which it would otherwise take for a move from
    // outside.
    m_syncing = true;
    if (screenRoot) {
        // Screen-space canvases live in screen pixels: centred, scaled by the scaler.
        float s = canvas->scaleFactor();
        Vector2 size = canvas->canvasSize();
        Vector3 centre{size.x * s * 0.5f, size.y * s * 0.5f, localPosition().z};
        Transform* p = parent();
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // Divides out the parent's scale so that the canvas ends up at s in the world; a zero
        // parent scale falls back to s instead of dividing by zero.
        setLocalScale({ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, localScale().z});
        setPosition(centre);
    } else {
        Vector2 ref = anchorReferenceIn(pr);
        setLocalPosition({ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, localPosition().z});
    }
    // Remembered so that onChanged can tell a real move from a change of scale or rotation alone.
    m_written = localPosition();
    m_syncing = false;
}

void RectTransform::onChanged() {
    if (m_syncing) return;
    Vector3 lp = localPosition();
    if (lp == m_written) return;  // a scale or rotation change
    // Reverses the placing in syncSelfWithin: a local x of 30 with the reference at 50 is stored
    // as an anchored x of -20.
    Vector2 ref = anchorReference();
    m_anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    m_written = lp;
}

void RectTransform::syncTree() { syncTreeWithin(parentRect(), false); }

// Positions do not change rectangles, so each rectangle of the tree is worked out once, on the way down,
// rather than again from the top for every transform below it.
void RectTransform::syncTreeWithin(const Rect& pr, bool underCanvas) {
    Entity* e = entity();
    // Only a root canvas changes how a transform is placed; below a canvas there is none.
    Canvas* canvas = e && !underCanvas ? e->getComponent<Canvas>() : nullptr;
    const bool root = canvas && canvas->isScreenSpaceRoot();
    syncSelfWithin(canvas, root, pr);
    if (!e) return;
    // The own rectangle waits for the first child that needs it, so leaves never compute one.
    bool haveOwn = false;
    Rect own;
    for (auto& child : e->children()) {
        if (child->isDestroyed()) continue;
        // A child with a plain Transform ends the descent: nothing below it is synced by this
        // walk.
        if (auto* rt = child->transformAs<RectTransform>()) {
            if (!haveOwn) {
                own = rectWithin(canvas, root, pr);
                haveOwn = true;
            }
            rt->syncTreeWithin(own, underCanvas || canvas);
        }
    }
}

void RectTransform::syncChain() {
    // Ancestors go first, up to the first parent that is not a RectTransform, because world points
    // are built on their positions.
    if (auto* p = parentRectTransform()) p->syncChain();
    syncSelf();
}

void RectTransform::geometryChanged() {
    syncTree();
    if (Entity* e = entity()) Canvas::markLayoutDirty(e);
}

void RectTransform::setAnchorMin(Vector2 v) {
    m_anchorMin = v;
    geometryChanged();
}
void RectTransform::setAnchorMax(Vector2 v) {
    m_anchorMax = v;
    geometryChanged();
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    geometryChanged();
}
void RectTransform::setPivot(Vector2 v) {
    m_pivot = v;
    geometryChanged();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    m_anchoredPosition = v;
    geometryChanged();
}
void RectTransform::setSizeDelta(Vector2 v) {
    m_sizeDelta = v;
    geometryChanged();
}

// With anchored x 10, size delta 40 and pivot 0.5, offsetMin is -10 and offsetMax 30.
Vector2 RectTransform::offsetMin() const {
    return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x, m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    return {m_anchoredPosition.x + m_sizeDelta.x * (1 - m_pivot.x),
            m_anchoredPosition.y + m_sizeDelta.y * (1 - m_pivot.y)};
}
// Moves the lower-left edges and leaves offsetMax alone. In the example above, raising offsetMin
// from -10 to 0 gives d = 10, delta 30 and position 15, and offsetMax is still 15 + 15 = 30.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    m_sizeDelta -= d;
    m_anchoredPosition += Vector2::scale(d, Vector2::one() - m_pivot);
    geometryChanged();
}
void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    m_sizeDelta += d;
    // The position takes the pivot's share of the growth, which holds offsetMin in place.
    m_anchoredPosition += Vector2::scale(d, m_pivot);
    geometryChanged();
}

// Solves the size formula of rectWithin for the delta: 180 wide in a parent of 400 with anchors
// 0.25 and 0.75 needs 180 - 200 = -20. Axis 0 is the width, any other value the height.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = parentRect();
    if (axis == 0) m_sizeDelta.x = size - pr.width * (m_anchorMax.x - m_anchorMin.x);
    else m_sizeDelta.y = size - pr.height * (m_anchorMax.y - m_anchorMin.y);
    geometryChanged();
}

void RectTransform::set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    // All five values are stored before the one geometryChanged, so the subtree is synced once and
    // never with a half-set mix.
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_pivot = pivot;
    m_anchoredPosition = anchoredPosition;
    m_sizeDelta = sizeDelta;
    geometryChanged();
}

void RectTransform::stretchToParent() { set({0, 0}, {1, 1}, m_pivot, {0, 0}, {0, 0}); }

// Syncs the chain first so that the corners rest on current positions, then gives them as bottom
// left, top left, top right, bottom right.
void RectTransform::getWorldCorners(Vector3 out[4]) {
    syncChain();
    Rect r = rect();
    out[0] = transformPoint({r.xMin(), r.yMin(), 0});
    out[1] = transformPoint({r.xMin(), r.yMax(), 0});
    out[2] = transformPoint({r.xMax(), r.yMax(), 0});
    out[3] = transformPoint({r.xMax(), r.yMin(), 0});
}

Vector3 RectTransform::worldCenter() {
    syncChain();
    Vector2 c = rect().center();
    return transformPoint({c.x, c.y, 0});
}

// Unlike worldCenter, this does not sync the chain; it tests against the positions as they stand.
bool RectTransform::containsWorldPoint(Vector3 world) {
    Vector3 s = lossyScale();
    if (s.x == 0.f || s.y == 0.f) return false;  // collapsed (a pop-in tween from 0)
    Vector3 local = inverseTransformPoint(world);
    return rect().contains({local.x, local.y});
}

}  // namespace engine::ui
