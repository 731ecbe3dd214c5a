/*
 * Switches a group of radio buttons so that the one with the requested id is on. A click or a
 * select on a button goes up to its group, which sets the status and look of all its buttons. The
 * group hands each button its id and a reference to itself during initialize; before that, select
 * on a button does nothing.
 */
#include "framework/ui/UIRadioButton.h"

#include "engine/core/Entity.h"
#include "framework/core/console/Console.h"

namespace TLib {

void UIRadioButtonGroup::initialize() {
    UIPanel::initialize();
    m_buttons.clear();
    int id = 0;
    for (UIRadioButton* b : getComponentsInChildren<UIRadioButton>(false)) {
        // Ids follow the order of the child search, so after this loop an id is also the index in
        // m_buttons.
        b->initialize(this, id++);
        m_buttons.emplace_back(b);
    }
    selectFirst();
}

void UIRadioButtonGroup::selectFirst() {
    if (!m_buttons.empty())
        if (UIRadioButton* b = m_buttons.front().get()) b->select();
}

void UIRadioButtonGroup::select(int id) {
    // Everything goes off before the match goes on, so an id that no button has leaves the whole
    // group off.
    for (auto& ref : m_buttons)
        if (UIRadioButton* b = ref.get()) b->setStatus(UIRadioButton::Off, &m_off);
    for (auto& ref : m_buttons)
        if (UIRadioButton* b = ref.get(); b && b->id() == id) b->setStatus(UIRadioButton::On, &m_on);
}

void UIRadioButton::initialize(UIRadioButtonGroup* parent, int id) {
    Console::assertion(parent != nullptr, "parent is null");
    Console::assertion(id >= 0, "invalid id {0}", id);
    m_parent = parent;
    m_id = id;
    m_image = getComponent<engine::ui::Image>();
    m_text = getComponentInChildren<engine::ui::Text>();
    Console::assertion(static_cast<bool>(m_image), "image is null");
}

void UIRadioButton::select() {
    if (UIRadioButtonGroup* g = m_parent.get()) g->select(m_id);
}

void UIRadioButton::onClick() {
    if (m_status == Off) select();
}

void UIRadioButton::setStatus(eStatus status, const UIRadioButtonSetting* setting) {
    Console::assertion(setting != nullptr, "setting is null");
    m_status = status;
    if (!setting) return;
    if (auto* image = m_image.get()) {
        image->setSprite(setting->sprite);
        image->setColor(setting->spriteColor);
    }
    if (auto* text = m_text.get()) text->setColor(setting->textColor);
}

}  // namespace TLib
