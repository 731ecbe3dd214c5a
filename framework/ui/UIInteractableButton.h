#pragma once
// A button that greys its images and texts while it is not interactable and
// gives them back their colours of wake time when it is again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TLib {

class UIInteractableButton : public engine::Component {
public:
    // Set where the button is built.
    std::vector<engine::Ref<engine::ui::Image>> m_images;
    std::vector<engine::Ref<engine::ui::Text>> m_texts;
    engine::Color m_notInteractableColor{0.5f, 0.5f, 0.5f, 1.f};

    void awake() override;
    void setInteractable(bool isInteractable);
    bool isInteractable() const;
    engine::ui::Button* button() const { return m_button.get(); }

private:
    std::vector<engine::Color> m_oriImageColors;
    std::vector<engine::Color> m_oriTextColors;
    engine::Ref<engine::ui::Button> m_button;
};

}  // namespace TLib
