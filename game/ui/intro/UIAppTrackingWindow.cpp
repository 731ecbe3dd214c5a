/*
 * Fades the tracking window in on opening and out on closing, with the base window's close run
 * only after the fade-out.
 */
#include "game/ui/intro/UIAppTrackingWindow.h"

#include "engine/core/Entity.h"
#include "game/flow/helper/TweenHelper.h"

void UIAppTrackingWindow::initialize(const std::shared_ptr<TLib::UIWindowCreateData>& createData) {
    // Its own fades stand in for the shared window transitions, which would fight them over the root's alpha.
    if (auto given = std::dynamic_pointer_cast<UIGameWindowCreateData>(createData)) {
        // Works on a copy, so the caller's create data keeps its own useWindowEvent.
        auto data = std::make_shared<UIGameWindowCreateData>(*given);
        data->useWindowEvent = false;
        UIGameWindow::initialize(data);
    } else {
        UIGameWindow::initialize(createData);
    }
    m_isClosing = false;
    TweenHelper::fadeCanvasGroup(entity(), 0, 1, kFade, true);
}

void UIAppTrackingWindow::onOpenAppTrackingAlert() {
    if (engine::Entity* panel = m_objContinuePanel.get()) panel->setActive(false);
}

void UIAppTrackingWindow::onClose() {
    // Closing takes a second, half waiting and half fading, and further calls in that time are
    // dropped. The flag is cleared in initialize, so a reopened window can close again.
    if (m_isClosing) return;
    m_isClosing = true;
    engine::Ref<UIAppTrackingWindow> self(this);
    TweenHelper::fadeCanvasGroup(
        entity(), 1, 0, kFade, true, engine::tween::Ease::Linear, nullptr,
        [self] {
            // Names the base class to reach its close directly instead of starting this fade
            // again.
            if (self) self->UIGameWindow::onClose(TLib::Action{}, 0.f);
        },
        kCloseWait);
}
