/*
 * Places interface objects and converts positions between the pointer, the screen, a camera's view
 * and a canvas. The conversions go through viewport coordinates, which run from 0 to 1 across the
 * view, and scale them by the canvas rect. The placement functions change the transforms they are
 * given and keep nothing themselves. Null arguments are mostly reported by an assertion and then
 * checked again, so the functions still return when the assertion does not stop the program.
 */
#include "framework/core/graphics/UIHelper.h"

#include <algorithm>

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/world/Material.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/console/Console.h"

namespace TLib {

// The result depends on the canvas: with a camera it is a world point at the canvas plane's
// distance, otherwise the pointer's pixels with that distance as z. A null canvas counts as one
// without a camera, at depth 0.
engine::Vector3 UIHelper::mouseToScreenSpacePosition(engine::ui::Canvas* canvas) {
    Console::assertion(canvas != nullptr);
    engine::Vector2 p = engine::ui::Input::pointerPosition();
    float depth = canvas ? canvas->planeDistance() : 0.f;
    engine::Camera* cam = canvas ? canvas->worldCamera() : nullptr;
    // Without a canvas camera the canvas lives in screen pixels.
    if (!cam) return {p.x, p.y, depth};
    return cam->screenToWorldPoint({p.x, p.y, depth});
}

void UIHelper::setParent(engine::Transform* parent, engine::Transform* child, bool isFullScreen,
                         bool resetLocalPosition, bool resetLocalScale, bool resetLocalRotation) {
    Console::assertion(parent != nullptr, "parent is null");
    Console::assertion(child != nullptr, "child is null");
    if (!parent || !child) return;
    // Parenting comes first because the resets below set local values, which are relative to the
    // new parent.
    child->setParent(parent, true);
    if (resetLocalPosition) child->setLocalPosition({0, 0, 0});
    if (resetLocalScale) child->setLocalScale({1, 1, 1});
    if (resetLocalRotation) child->setLocalEulerAngles({0, 0, 0});
    // Comes last, so that the stretch has the final say over the placement.
    if (isFullScreen) setFullScreen(child);
}

void UIHelper::setFullScreen(engine::Transform* obj) {
    Console::assertion(obj != nullptr, "obj is null");
    if (!obj) return;
    auto* rt = engine::ui::RectTransform::of(obj->entity());
    // Anchors on opposite corners of the parent with zero offsets make the rect cover it; the
    // pivot is passed back in unchanged.
    rt->set({0, 0}, {1, 1}, rt->pivot(), {0, 0}, {0, 0});
}

void UIHelper::setFront(engine::Transform* parent, engine::Transform* child) {
    Console::assertion(parent != nullptr, "parent is null");
    Console::assertion(child != nullptr, "child is null");
    if (!parent || !child) return;
    // A child already under this parent only needs to move to the end of the sibling order, where
    // the interface draws it over the others.
    if (child->parent() == parent) child->setAsLastSibling();
    else child->setParent(parent, true);
    child->setLocalPosition({0, 0, 0});
    child->setLocalScale({1, 1, 1});
}

engine::Vector2 UIHelper::worldToCanvasPosition(engine::Camera* camera, engine::ui::RectTransform* canvasRect,
                                                engine::Vector3 worldPosition) {
    Console::assertion(camera != nullptr, "camera is null");
    Console::assertion(canvasRect != nullptr, "canvasRect is null");
    if (!camera || !canvasRect) return {};
    engine::Vector3 v = camera->worldToViewportPoint(worldPosition);
    engine::Vector2 size = canvasRect->rect().size();
    engine::Vector2 pivot = canvasRect->pivot();
    // Subtracting the pivot's share makes the result relative to the canvas pivot. For a width of
    // 1000, pivot 0.5 and v.x = 0.75 this is 750 - 500 = 250.
    return {v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
}

engine::Vector2 UIHelper::worldToCanvasPosition(engine::Camera* camera, engine::ui::RectTransform* canvasRect,
                                                engine::Vector3 worldPosition, engine::ui::RectTransform* setObject) {
    Console::assertion(camera != nullptr, "camera is null");
    Console::assertion(canvasRect != nullptr, "canvasRect is null");
    Console::assertion(setObject != nullptr, "setObject is null");
    if (!camera || !canvasRect) return {};
    engine::Vector3 v = camera->worldToViewportPoint(worldPosition);
    engine::Vector2 size = canvasRect->rect().size();
    engine::Vector2 pivot = canvasRect->pivot();
    engine::Vector2 p{v.x * size.x - size.x * pivot.x, v.y * size.y - size.y * pivot.y};
    // The position is returned even without an object to move. The formula repeats the one in the
    // overload above, so a change belongs in both.
    if (setObject) setObject->setAnchoredPosition(p);
    return p;
}

engine::Vector3 UIHelper::ScreenToCanvasPosition(engine::ui::RectTransform* canvasRect, engine::Vector3 screen) {
    Console::assertion(canvasRect != nullptr, "canvasRect is null");
    // Dividing by the screen size gives viewport coordinates: pixel 960 of 1920 becomes 0.5, which
    // ends up at x = 0. A null canvas is dealt with in the function called.
    return viewportToCanvasPosition(canvasRect, {screen.x / static_cast<float>(engine::Screen::width()),
                                                 screen.y / static_cast<float>(engine::Screen::height()), 0});
}

engine::Vector3 UIHelper::viewportToCanvasPosition(engine::ui::RectTransform* canvasRect, engine::Vector3 v) {
    Console::assertion(canvasRect != nullptr, "canvasRect is null");
    if (!canvasRect) return {};
    engine::Vector2 size = canvasRect->rect().size();
    // Measured from the centre whatever the pivot is, unlike worldToCanvasPosition; the two agree
    // for a pivot of 0.5.
    return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y, 0};
}

void UIHelper::setGrayScale(engine::ui::Image* image, float value) {
    if (!image) return;
    // Replaces the image's material on each call. The amount has to be set before the handover,
    // because m is moved from.
    auto m = engine::Material::create("TLib/UIGrayScale");
    m->setFloat("_GrayScaleAmount", value);
    image->setMaterial(std::move(m));
}

engine::Vector2 UIHelper::getTextPreferredSize(engine::ui::Text* text, const std::string& str, engine::Vector2 margin) {
    if (!text) return margin;
    engine::Vector2 rectSize = text->rectTransform()->rect().size();
    engine::Vector2 pref = text->preferredSize(str, rectSize);
    // The text is capped at its present rect before the margin is added, so the result can exceed
    // the rect by the margin. Preferred width 300, rect 200 and margin 10 give 210.
    return {std::min(pref.x, rectSize.x) + margin.x, std::min(pref.y, rectSize.y) + margin.y};
}

}  // namespace TLib
