/*
 * Gives drawn components a RectTransform on awake and works out their final colour; group alpha is
 * multiplied into a copy, so the stored colour keeps its own alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::awake() { RectTransform::of(entity()); }

RectTransform* Graphic::rectTransform() const { return RectTransform::of(entity()); }
Canvas* Graphic::canvas() const { return Canvas::canvasOf(entity()); }

Color Graphic::drawColor() const {
    Color c = m_color;
    c.a *= CanvasGroup::effectiveAlpha(entity());
    return c;
}

}  // namespace engine::ui
