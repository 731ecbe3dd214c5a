/*
 * Answers glyph advances, line heights and text widths from the chain of faces FontLibrary gives
 * for a font name, the same chain SdlRenderer::drawText uses. A font with an empty chain gets
 * estimates instead, so layout still has numbers to work with.
 */
#include "engine/render/sdl/SdlFontMetrics.h"

#include <memory>

#include "engine/render/sdl/FontLibrary.h"

namespace engine::sdl {

float SdlFontMetrics::advance(const std::string& font, int size, char32_t cp) {
    auto& lib = FontLibrary::instance();
    const auto& chain = lib.chain(font);
    if (chain.empty()) return ui::EstimatedFontMetrics().advance(font, size, cp);
    // The first face of the chain that has the character measures it; when none has it, the
    // chain's first face does.
    int face = chain.front();
    for (int f : chain)
        if (lib.provides(f, cp)) {
            face = f;
            break;
        }
    return lib.advance(face, size, cp);
}

float SdlFontMetrics::lineHeight(const std::string& font, int size) {
    auto& lib = FontLibrary::instance();
    const auto& chain = lib.chain(font);
    // With no face to ask, a line is 1.2 times the size: 24 for size 20.
    if (chain.empty()) return size * 1.2f;
    return static_cast<float>(lib.lineSkip(chain.front(), size));
}

float SdlFontMetrics::width(const std::string& font, int size, const std::u32string& text) {
    auto& lib = FontLibrary::instance();
    if (lib.chain(font).empty()) return ui::EstimatedFontMetrics().width(font, size, text);
    float w = 0;
    for (const FaceRun& run : lib.split(font, text)) w += static_cast<float>(lib.runWidth(run.face, size, run.text));
    return w;
}

void SdlFontMetrics::install() { ui::FontMetrics::install(std::make_shared<SdlFontMetrics>()); }

}  // namespace engine::sdl
