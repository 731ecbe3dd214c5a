#pragma once
// A group of radio buttons with exactly one on after initialize.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

struct UIRadioButtonSetting {
    std::string sprite;
    engine::Color spriteColor = engine::Color::white();
    engine::Color textColor = engine::Color::white();
};

class UIRadioButton;

class UIRadioButtonGroup : public UIPanel {
public:
    // Set where the group is built.
    UIRadioButtonSetting m_on;
    UIRadioButtonSetting m_off;

    // Numbers the buttons on the active objects below 0, 1, 2, ... and selects the first.
    void initialize() override;
    virtual void selectFirst();
    void select(int id);
    const std::vector<engine::Ref<UIRadioButton>>& buttons() const { return m_buttons; }

protected:
    template <class T>
    T* findButton(const std::function<bool(T*)>& match) const {
        for (auto& ref : m_buttons)
            if (auto* b = dynamic_cast<T*>(ref.get()))
                if (match(b)) return b;
        return nullptr;
    }

    std::vector<engine::Ref<UIRadioButton>> m_buttons;
};

class UIRadioButton : public UIPanel {
public:
    enum eStatus { On = 0, Off = 1 };

    void initialize(UIRadioButtonGroup* parent, int id);
    virtual void select();
    // Bound to the button; a button that is on ignores it.
    void onClick();
    void setStatus(eStatus status, const UIRadioButtonSetting* setting);

    int id() const { return m_id; }
    eStatus status() const { return m_status; }

protected:
    int m_id = 0;
    engine::Ref<UIRadioButtonGroup> m_parent;
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::ui::Text> m_text;
    eStatus m_status = Off;
};

}  // namespace TLib
