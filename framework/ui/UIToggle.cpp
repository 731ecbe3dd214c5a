/*
 * Shows one of two looks by switching the image and text of each on or off; a click flips the
 * state, then tells the listeners.
 */
#include "framework/ui/UIToggle.h"

#include "engine/core/Entity.h"

namespace TLib {

namespace {
void show(const UIToggle::Status& s, bool visible, bool colour) {
    if (auto* image = s.m_image.get()) {
        image->entity()->setActive(visible);
        if (colour) image->setColor(s.m_imageColor);
    }
    if (auto* text = s.m_text.get()) {
        text->entity()->setActive(visible);
        if (colour) text->setColor(s.m_textColor);
    }
}
}  // namespace

void UIToggle::setToggle(bool on) {
    m_isOn = on;
    // Both are hidden before one is shown, so an image or text shared by both states ends up
    // visible.
    show(m_on, false, false);
    show(m_off, false, false);
    show(on ? m_on : m_off, true, true);
}

// One pointer, always the primary button.
void UIToggle::onPointerClick(engine::ui::PointerEventData& /*e*/) {
    toggle();
    m_onClick1.invoke(m_isOn);
    m_onClick2.invoke();
}

}  // namespace TLib
