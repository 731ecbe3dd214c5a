#pragma once
// The intro cartoon panel over the play scene: its pictures between two
// letterbox bars, a black veil for the fades, and a skip button that shows
// for a while when the screen is held (and first after a few seconds). The
// skip marks the cartoon seen, fades out and hands over to the intro.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/UIPanel.h"

namespace engine {
class Entity;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class UICartoon : public TLib::UIPanel {
public:
    static constexpr const char* kPath = "UI/Cartoon/UICartoon";
    // A screen this tall for its width or taller draws the bars this far inwards.
    static constexpr float kTallScreenRatio = 0.6f;
    static constexpr float kTallScreenBarShift = 60;
    static constexpr float kFirstSkipDelay = 5;
    static constexpr float kSkipFade = 1.5f;
    static constexpr float kSkipHold = 1.5f;

    void awake() override;
    // The skip button's show-and-hide cycle, after delay seconds; nothing while one runs.
    void tweenSkipButton(float delay);
    void onSkip();
    bool isTweeningSkipButton() const { return m_isTweeningSkipButton; }

    // Set in the template.
    engine::Ref<engine::ui::Image> m_imgPanel;
    engine::Ref<engine::ui::Button> m_btnSkip;
    engine::Ref<engine::Entity> m_objCutContent;
    engine::Ref<engine::ui::RectTransform> m_rectTopBlock;
    engine::Ref<engine::ui::RectTransform> m_rectBottomBlock;

private:
    engine::Routine coUpdate();
    void setSkipClickable(bool clickable);

    bool m_isTweeningSkipButton = false;
    engine::RoutineHandle m_coUpdate;
};
