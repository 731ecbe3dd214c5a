#pragma once
// Glyph measurement for text layout. The front end installs metrics from
// the real fonts; until then (and headless) a simple estimate is used, so
// preferred sizes are stable in tests.
#include <memory>
#include <string>

namespace engine::ui {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point, in canvas units.
    virtual float advance(const std::string& font, int size, char32_t codePoint) = 0;
    // Distance between baselines of consecutive lines at this size.
    virtual float lineHeight(const std::string& font, int size) = 0;
    // Width of a run of text of one size as it is drawn: with the shaping, kerning and
    // fallback faces of the front end, which a sum of single advances does not see. By
    // default that sum.
    virtual float width(const std::string& font, int size, const std::u32string& text);

    static FontMetrics& current();
    // Null restores the estimate.
    static void install(std::shared_ptr<FontMetrics> metrics);
    // What install() was last given (null: the estimate), so a test can keep it across a harness reset.
    static std::shared_ptr<FontMetrics> installedMetrics();
};

// Half an em for Latin letters, a full em for CJK, kana, Hangul and emoji.
class EstimatedFontMetrics : public FontMetrics {
public:
    float advance(const std::string& font, int size, char32_t codePoint) override;
    float lineHeight(const std::string& font, int size) override;
    static bool isWide(char32_t codePoint);
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

}  // namespace engine::ui
