#pragma once
// Keeps its rect inside the screen's safe area (notches, rounded corners),
// on the axes asked for, every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

class SafeAreaApplyer : public engine::Component {
public:
    bool m_isWidth = true;
    bool m_isHeight = true;

    void awake() override;
    void update() override { apply(); }
    void apply();

private:
    engine::Ref<engine::ui::RectTransform> m_rectTransform;
};
