#pragma once
// Fits a skeletal animation shown in an interface slot to the slot's height.
namespace engine {
class Skeleton;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

class SkeletonHelper {
public:
    // The scale, 0..1, at which the current pose fits the rect's height: never
    // enlarged. 0 when there is nothing to measure (no skeleton, an empty
    // pose, a canvas without pixels per unit).
    static float getAspectRatioByRectTransform(const engine::Skeleton* skeleton, const engine::ui::RectTransform* rect,
                                               const engine::ui::Canvas* canvas);
};
