#pragma once
// The banner that names the area just entered: the island, the current
// fishing map or the aquarium. Each run restarts its animation (in, hold,
// out), whose end hides it; any window that is not a screen's main window
// hides it when it opens.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/keys/eAreaType.h"

class UIAreaTitle : public engine::Component {
public:
    static constexpr const char* kPath = "UI/UIAreaTitle";
    static constexpr float kInTime = 0.35f;
    static constexpr float kHoldTime = 1.6f;
    static constexpr float kOutTime = 0.45f;

    engine::Ref<engine::ui::Text> m_text;
    engine::Ref<engine::ui::RectTransform> m_rectTransform;

    void awake() override;
    void onEnable() override;
    void run(eAreaType type);
    void setActive(bool active);
    // The end of the animation.
    void onEnd();

private:
    engine::Routine coAnimation();
};
