/*
 * Converts the safe area from pixels into anchor fractions: on a screen 1000 wide, a safe area
 * from 50 with width 900 gives anchors 0.05 and 0.95.
 */
#include "game/flow/helper/SafeArea.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeArea::applyAnchors(engine::ui::RectTransform& rect, bool width, bool height) {
    const engine::Rect safe = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Starts from the current anchors, so an axis not asked for is written back unchanged.
    engine::Vector2 min = rect.anchorMin(), max = rect.anchorMax();
    if (width && w > 0) {
        min.x = safe.x / w;
        max.x = (safe.x + safe.width) / w;
    }
    if (height && h > 0) {
        min.y = safe.y / h;
        max.y = (safe.y + safe.height) / h;
    }
    rect.setAnchorMin(min);
    rect.setAnchorMax(max);
}
