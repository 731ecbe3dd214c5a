#pragma once
// Shrinks the font of the text on its entity, never below m_minSize, until
// the text fits its rectangle: one line within the width, wrapped lines
// within the height with no word wider than a line. A label whose words are
// longer in some languages keeps its box and its words whole. It fits again
// whenever the text or the rectangle's size changes.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Clone.h"

namespace engine::ui {
class Text;
}

class UITextFitter : public engine::Cloneable<UITextFitter> {
public:
    int m_minSize = 20;

    void awake() override;
    void onEnable() override { fit(); }
    void lateUpdate() override { fit(); }
    void fit();

    // Whether the text fits its rectangle at its current size.
    static bool fits(const engine::ui::Text& text);

private:
    engine::Ref<engine::ui::Text> m_text;
    int m_baseSize = 0;
    std::string m_fittedText;
    float m_fittedWidth = -1, m_fittedHeight = -1;
};
