/*
 * Fits a canvas's rect to the safe area and sets its sorting order, but only when
 * UpdateCanvasProperty is called. The order is computed afresh from the root's, so repeated calls
 * do not add up: root 10 with 5 additional steps gives 15 each time.
 */
#include "game/flow/helper/CanvasPropertyOverrider.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/helper/SafeArea.h"

void CanvasPropertyOverrider::UpdateCanvasProperty(int rootSortingOrder) {
    if (isSafeCanvas)
        if (auto* rect = entity()->transformAs<engine::ui::RectTransform>()) SafeArea::applyAnchors(*rect, true, true);
    if (auto* canvas = getComponent<engine::ui::Canvas>())
        canvas->setSortingOrder(rootSortingOrder + additionalSortingOrder);
}
