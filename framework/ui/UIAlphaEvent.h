#pragma once
// Fades a canvas group's alpha from one value to another on unscaled time.
// Args: the canvas group, start alpha, end alpha, time.
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/motion/UpdateLerpValue.h"
#include "framework/ui/UIEvent.h"

namespace TLib::UIEvent {

class UIAlphaEvent : public UIEvent {
public:
    enum eState { ChangeAlpha = 0 };

    void initialize(const Args& args) override;
    void initState() override;
    void run(engine::Entity* eventObject, Action callback) override;

protected:
    engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
    UpdateLerpValue m_updater;
    float m_initAlpha = 0.f;
    float m_destAlpha = 0.f;
    float m_eventTime = 0.f;
};

}  // namespace TLib::UIEvent
