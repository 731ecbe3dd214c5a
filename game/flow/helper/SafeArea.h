#pragma once
// The safe area as anchors of a full-screen rect, shared by the canvas
// fitters. A screen without size (a window being created or minimised)
// leaves the anchors as they are instead of dividing by zero.
namespace engine::ui {
class RectTransform;
}

class SafeArea {
public:
    static void applyAnchors(engine::ui::RectTransform& rect, bool width, bool height);
};
