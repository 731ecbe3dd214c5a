#pragma once
// Sets a text on a text component; for Japanese and Thai it first swaps the
// Korean font of the component for the font of the same weight in that language.
#include <string>

#include "game/data/keys/eLanguage.h"

namespace engine::ui {
class Text;
}

class TextExtension {
public:
    static void setText(engine::ui::Text* text, const std::string& value);
    static void setText(engine::ui::Text* text, const std::string& value, eLanguage language);
};
