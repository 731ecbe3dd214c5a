/*
 * Gives the panel a canvas group and runs its fades as routines whose values go to the caller. A
 * new fade first stops the one in progress, so that two don't compete. The entity is activated
 * before a fade in starts, but deactivated only once a fade out is done.
 */
#include "framework/ui/UIPanel.h"

#include "engine/core/Entity.h"
#include "framework/core/motion/CoroutineHelper.h"

namespace TLib {

void UIPanel::awake() { m_canvasGroup = entity()->getOrAddComponent<engine::ui::CanvasGroup>(); }

void UIPanel::setFadeInOutActive(bool isActive, float currentAlpha, float fadeInOutSpeed,
                                 std::function<void(double value, bool done)> callback) {
    if (m_coFadeInOutActive) stopRoutine(m_coFadeInOutActive);
    m_coFadeInOutActive.reset();
    if (isActive) entity()->setActive(true);
    // Holds a Ref instead of a bare this and reads it after the callback, since the panel may be
    // gone by then.
    auto step = [self = engine::Ref<UIPanel>(this), isActive, callback = std::move(callback)](double value, bool done) {
        if (callback) callback(value, done);
        UIPanel* panel = self.get();
        if (!done || !panel) return;
        panel->m_coFadeInOutActive.reset();
        if (!isActive) panel->entity()->setActive(false);
    };
    m_coFadeInOutActive =
        startRoutine(isActive ? CoroutineHelper::coValueUp(currentAlpha, 1.0, fadeInOutSpeed, step)
                              : CoroutineHelper::coValueDown(currentAlpha, 0.0, fadeInOutSpeed, step));
}

}  // namespace TLib
