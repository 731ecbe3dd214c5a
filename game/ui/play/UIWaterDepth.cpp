#include "game/ui/play/UIWaterDepth.h"

#include <cmath>
#include <string>

void UIWaterDepth::setDepth(float depth) {
    m_depth = depth;
    if (m_textDepth) m_textDepth->setText(std::to_string(static_cast<int>(std::floor(depth))) + "m");
}
