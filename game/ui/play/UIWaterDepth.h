#pragma once
// The water-depth readout of the play window while reeling.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class UIWaterDepth : public engine::Component {
public:
    engine::Ref<engine::ui::Text> m_textDepth;

    void setActive(bool active) { entity()->setActive(active); }
    // Whole metres.
    void setDepth(float depth);
    float depth() const { return m_depth; }

private:
    float m_depth = 0;
};
