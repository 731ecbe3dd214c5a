/*
 * Static helpers that work on the transforms, canvases and images passed in and hold no state.
 * Callers choose a conversion by the space they start from and by the origin they need, either the
 * canvas pivot or its centre.
 */
#pragma once
// Interface placement: parenting, stretching, bringing to front, and
// conversions between world, screen, viewport and canvas positions.
#include <string>

#include "engine/core/Math.h"

namespace engine {
// Forward declarations are enough, since these types appear only as pointers.
class Camera;
class Transform;
namespace ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace TLib {

class UIHelper {
public:
    static engine::Vector3 mouseToScreenSpacePosition(engine::ui::Canvas* canvas);
    // Does nothing if either transform is null. The resets are on by default, so pass false to
    // keep a local value.
    static void setParent(engine::Transform* parent, engine::Transform* child, bool isFullScreen,
                          bool resetLocalPosition = true, bool resetLocalScale = true, bool resetLocalRotation = true);
    static void setFullScreen(engine::Transform* obj);
    static void setFront(engine::Transform* parent, engine::Transform* child);
    // Relative to the canvas pivot.
    static engine::Vector2 worldToCanvasPosition(engine::Camera* camera, engine::ui::RectTransform* canvasRect,
                                                 engine::Vector3 worldPosition);
    // Also writes the result to setObject as its anchored position, if there is one.
    static engine::Vector2 worldToCanvasPosition(engine::Camera* camera, engine::ui::RectTransform* canvasRect,
                                                 engine::Vector3 worldPosition, engine::ui::RectTransform* setObject);
    static engine::Vector3 ScreenToCanvasPosition(engine::ui::RectTransform* canvasRect,
                                                  engine::Vector3 screenPosition);
    // Relative to the canvas centre.
    static engine::Vector3 viewportToCanvasPosition(engine::ui::RectTransform* canvasRect,
                                                    engine::Vector3 viewportPosition);
    static void setGrayScale(engine::ui::Image* image, float value);
    // Margin alone for a null text; otherwise no larger than the text's rect plus the margin.
    static engine::Vector2 getTextPreferredSize(engine::ui::Text* text, const std::string& str, engine::Vector2 margin);
};

}  // namespace TLib
