/*
 * Places interface entities from template code: each method hands its layout values to the
 * entity's RectTransform and returns the node by value, so that placement calls can be chained.
 */
#include "engine/ui/UINode.h"

namespace engine {

Node Node::rect(Vector2 anchor, Vector2 size) const {
    // One point serves as both anchors, with the pivot at the middle.
    ui::RectTransform::of(m_entity)->set(anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
    return *this;
}

Node Node::rect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                Vector2 sizeDelta) const {
    ui::RectTransform::of(m_entity)->set(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    return *this;
}

Node Node::fullScreen() const {
    ui::RectTransform::of(m_entity)->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return *this;
}

Node Node::anchoredPosition(Vector2 p) const {
    ui::RectTransform::of(m_entity)->setAnchoredPosition(p);
    return *this;
}

}  // namespace engine
