#pragma once
// The transform of interface entities. Anchors (fractions of the parent's
// rectangle), pivot, anchored position and size delta are the source of
// truth; the local position is derived from them and the parent's rectangle
// (and a local position written directly moves the anchored position, so
// tweens and reparenting of interface entities keep working).
#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;

class RectTransform final : public Transform {
public:
    explicit RectTransform(Entity* owner);

    // The entity's RectTransform, installing one in place of a plain transform.
    static RectTransform* of(Entity* entity);

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Edges relative to the anchors: lower-left and upper-right corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    // Anchors, pivot, position and size in one go.
    void set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Fills the parent: anchors (0,0)-(1,1), zero offsets.
    void stretchToParent();

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // The parent's rectangle, or an empty one at the origin without an interface parent.
    Rect parentRect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void getWorldCorners(Vector3 out[4]);
    Vector3 worldCenter();
    // Whether a world point lies inside the rectangle.
    bool containsWorldPoint(Vector3 world);

    // Writes the derived local position of this transform and of every
    // interface transform below it (the layout pass and ray casts call it).
    void syncTree();
    // Brings the chain from the top-most interface ancestor down to this one up to date.
    void syncChain();

protected:
    void onChanged() override;

private:
    RectTransform* parentRectTransform() const;
    Vector2 anchorReference() const;  // the anchors' point in the parent's local space
    Vector2 anchorReferenceIn(const Rect& parentRect) const;
    // The rectangle given the entity's canvas and the parent's rectangle (unused for a screen-space root).
    Rect rectWithin(const Canvas* canvas, bool screenRoot, const Rect& parentRect) const;
    void syncSelf();
    void syncSelfWithin(Canvas* canvas, bool screenRoot, const Rect& parentRect);
    // underCanvas: an entity above (within the sync) has a canvas, so no
    // entity below is a root canvas.
    void syncTreeWithin(const Rect& parentRect, bool underCanvas);
    void geometryChanged();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.f, 100.f};
    Vector3 m_written{};  // the local position this transform last wrote
    bool m_syncing = false;
};

}  // namespace engine::ui
