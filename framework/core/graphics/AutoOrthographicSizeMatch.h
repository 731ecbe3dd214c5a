#pragma once
// Widens a 2D camera on screens narrower than the design resolution, so the
// same width stays in view.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace TLib {

class AutoOrthographicSizeMatch : public engine::Component {
public:
    void awake() override;
    void setMainCanvasScaler(engine::ui::CanvasScaler* s) { m_mainCanvasScaler = s; }

    engine::Ref<engine::ui::CanvasScaler> m_mainCanvasScaler;
};

}  // namespace TLib
