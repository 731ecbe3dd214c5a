/*
 * Adds the configured offset to the rectangle's current anchored position, so each further call to
 * adjust() shifts it again.
 */
#include "framework/ui/UIIphoneXAnchoredPositionAdjust.h"

#include "engine/ui/RectTransform.h"
#include "framework/core/graphics/EngineHelper.h"

namespace TLib {

void UIIphoneXAnchoredPositionAdjust::adjust() {
    if (!EngineHelper::isIphoneX()) return;
    auto* rt = engine::ui::RectTransform::of(entity());
    rt->setAnchoredPosition(rt->anchoredPosition() + m_anchoredPositionOffset);
}

}  // namespace TLib
