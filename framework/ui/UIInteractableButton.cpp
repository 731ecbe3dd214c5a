/*
 * Switches a button together with the tint of its images and texts. awake() records the original
 * colours by list position, and setInteractable() reads them back by the same position, so the
 * lists should keep their order after waking.
 */
#include "framework/ui/UIInteractableButton.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace TLib {

void UIInteractableButton::awake() {
    m_button = getComponent<engine::ui::Button>();
    Console::assertion(static_cast<bool>(m_button), "Failed UIInteractableButton, not find {0} button", name());
    m_oriImageColors.clear();
    m_oriTextColors.clear();
    // An empty reference still gets an entry, white, to keep both lists in step.
    for (auto& i : m_images) m_oriImageColors.push_back(i ? i->color() : engine::Color::white());
    for (auto& t : m_texts) m_oriTextColors.push_back(t ? t->color() : engine::Color::white());
}

void UIInteractableButton::setInteractable(bool isInteractable) {
    if (auto* b = m_button.get()) b->setInteractable(isInteractable);
    // An image without a recorded colour, such as one appended after awake(), takes the grey in
    // either state.
    for (size_t i = 0; i < m_images.size(); ++i)
        if (auto* image = m_images[i].get())
            image->setColor(isInteractable && i < m_oriImageColors.size() ? m_oriImageColors[i]
                                                                          : m_notInteractableColor);
    for (size_t i = 0; i < m_texts.size(); ++i)
        if (auto* text = m_texts[i].get())
            text->setColor(isInteractable && i < m_oriTextColors.size() ? m_oriTextColors[i] : m_notInteractableColor);
}

bool UIInteractableButton::isInteractable() const {
    auto* b = m_button.get();
    return b && b->interactable();
}

}  // namespace TLib
