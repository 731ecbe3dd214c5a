/*
 * Turns pointer calls into press, release and click events, each gated by isInteractable at that
 * moment. m_pressed links a down to its up, so a release follows only an accepted press.
 */
#include "engine/ui/Button.h"

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Button::setInteractable(bool v) {
    m_interactable = v;
    // The press is dropped without a release event.
    if (!v) m_pressed = false;
}

bool Button::isInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(entity());
}

void Button::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    m_pressed = true;
    m_onPress.invoke();
}

void Button::onPointerUp(PointerEventData&) {
    if (!m_pressed) return;
    // Cleared even when the button can no longer interact, so no press is left hanging.
    m_pressed = false;
    if (isInteractable()) m_onRelease.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    m_onClick.invoke();
}

}  // namespace engine::ui
