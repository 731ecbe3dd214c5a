#pragma once
// A two-state toggle switched by clicks on its element. Nothing sets it when
// it wakes: the template's look stands until the first setToggle.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPanel.h"

namespace TLib {

class UIToggle : public UIPanel, public engine::ui::IPointerClickHandler {
public:
    struct Status {
        engine::Ref<engine::ui::Image> m_image;
        engine::Ref<engine::ui::Text> m_text;
        engine::Color m_imageColor = engine::Color::white();
        engine::Color m_textColor = engine::Color::white();
    };

    // Set where the toggle is built.
    Status m_on;
    Status m_off;
    engine::Event<bool> m_onClick1;
    engine::Event<> m_onClick2;

    virtual void toggle() { setToggle(!m_isOn); }
    virtual void setToggle(bool on);
    void onPointerClick(engine::ui::PointerEventData& e) override;
    bool isOn() const { return m_isOn; }

protected:
    bool m_isOn = false;
};

}  // namespace TLib
