#pragma once
// The hook's depth below the water line while reeling: whole units, in
// yards for English and metres for every other language (the value itself
// is not converted).
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

class UIWaterDepth : public TLib::UIPanel {
public:
    engine::Ref<engine::ui::Text> m_textWaterDepth;

    void awake() override;
    void setActive(bool active) { entity()->setActive(active); }
    void setDepth(float depth);
    float depth() const { return m_depth; }

private:
    float m_depth = 0;
};
