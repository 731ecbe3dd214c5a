#pragma once
// The tracking window: the word on tracking with a continue panel. It fades
// in on opening and, on closing, waits a moment and fades out first.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/base/UIGameWindow.h"

class UIAppTrackingWindow : public UIGameWindow {
public:
    static constexpr const char* kPath = "UI/Window/UIAppTrackingWindow/UIAppTrackingWindow";
    static constexpr float kFade = 0.5f;
    static constexpr float kCloseWait = 0.5f;

    using UIGameWindow::onClose;
    void initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) override;
    void onClose() override;
    // The continue button: the panel goes while the platform asks its question.
    void onOpenAppTrackingAlert();

    engine::Ref<engine::Entity> m_objContinuePanel;  // set in the template

private:
    bool m_isClosing = false;
};
