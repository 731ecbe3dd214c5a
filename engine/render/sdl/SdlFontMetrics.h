#pragma once
// Text layout measured with the real fonts of the font map, so wrapping and
// preferred sizes match what the renderer draws.
#include "engine/ui/FontMetrics.h"

namespace engine::sdl {

class SdlFontMetrics : public ui::FontMetrics {
public:
    float advance(const std::string& font, int size, char32_t codePoint) override;
    float lineHeight(const std::string& font, int size) override;
    // The runs of faces the renderer draws, each as wide as its picture.
    float width(const std::string& font, int size, const std::u32string& text) override;
    // Installs these metrics for the canvas text layout.
    static void install();
};

}  // namespace engine::sdl
