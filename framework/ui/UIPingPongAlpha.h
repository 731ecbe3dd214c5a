#pragma once
// Pulses a graphic's alpha without end, from when it starts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace TLib {

class UIPingPongAlpha : public engine::Component {
public:
    // Set where the widget is built.
    float m_pingPongTime = 1.f;
    engine::Ref<engine::ui::Graphic> m_graphic;

    void start() override;

private:
    engine::Color m_color;
};

}  // namespace TLib
