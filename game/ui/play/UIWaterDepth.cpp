/*
 * Keeps the exact depth for depth() and shows a shortened text of it.
 */
#include "game/ui/play/UIWaterDepth.h"

#include <cmath>
#include <string>

#include "framework/core/console/Console.h"
#include "game/data/settings/GameSettings.h"

void UIWaterDepth::awake() {
    TLib::UIPanel::awake();
    TLib::Console::assertion(static_cast<bool>(m_textWaterDepth), "m_textWaterDepth is null");
}

void UIWaterDepth::setDepth(float depth) {
    m_depth = depth;
    // The fraction is cut, not rounded: 12.9 shows as 12.
    const int whole = static_cast<int>(std::trunc(depth));
    GameSettings* settings = GameSettings::instance();
    // Without settings the language counts as English, giving "y".
    const bool english = (settings ? settings->app().language : eLanguage::En) == eLanguage::En;
    if (m_textWaterDepth) m_textWaterDepth->setText(std::to_string(whole) + (english ? "y" : "m"));
}
