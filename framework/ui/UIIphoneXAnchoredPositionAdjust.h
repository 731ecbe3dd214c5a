#pragma once
// Shifts its rectangle on very tall screens.
#include "engine/core/Math.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

class UIIphoneXAnchoredPositionAdjust : public UIPanel {
public:
    // Set where the widget is built.
    engine::Vector2 m_anchoredPositionOffset{0, 0};

protected:
    void adjust();
};

}  // namespace TLib
