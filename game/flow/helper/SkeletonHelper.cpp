/*
 * Works out how far a skeleton's pose must shrink to fit a rect, by comparing the rect's height
 * with the pose's height in canvas units.
 */
#include "game/flow/helper/SkeletonHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Skeleton.h"

float SkeletonHelper::getAspectRatioByRectTransform(const engine::Skeleton* skeleton,
                                                    const engine::ui::RectTransform* rect,
                                                    const engine::ui::Canvas* canvas) {
    if (!skeleton || !rect || !canvas) return 0.f;
    const float boxHeight = skeleton->bounds().height;
    const float denominator = canvas->referencePixelsPerUnit() * boxHeight;
    // A flat or empty pose would divide by zero: nothing to fit.
    if (!(denominator > 0.f) || !std::isfinite(denominator)) return 0.f;
    // At 100 pixels per unit a pose 4 high needs 400: a rect of 200 gives 0.5, and one of 800
    // gives 2, clamped to 1.
    const float ratio = rect->rect().height / denominator;
    return std::isfinite(ratio) ? std::clamp(ratio, 0.f, 1.f) : 0.f;
}
