/*
 * Looks its rect up once in awake() and hands it to SafeArea on each apply(), which does nothing
 * if no RectTransform was found.
 */
#include "game/flow/helper/SafeAreaApplyer.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/helper/SafeArea.h"

void SafeAreaApplyer::awake() { m_rectTransform = entity()->transformAs<engine::ui::RectTransform>(); }

void SafeAreaApplyer::apply() {
    if (m_rectTransform) SafeArea::applyAnchors(*m_rectTransform, m_isWidth, m_isHeight);
}
