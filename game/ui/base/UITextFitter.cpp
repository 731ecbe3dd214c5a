/*
 * Finds the largest whole font size, from the one the text had at wake down to m_minSize, at which
 * the text fits its rectangle. fit() runs each late update, so it first compares the text and box
 * with those of the last run and leaves when nothing changed. fits() does the measuring and
 * depends on the size set at that moment.
 */
#include "game/ui/base/UITextFitter.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Thai, and the Chinese, Japanese and Korean characters: lines may end inside a run of these letters.
bool breaksAnywhere(const std::string& word) {
    // Decodes UTF-8 by hand. The lead byte tells how many bytes follow, and each of those adds six
    // bits: E0 B8 81 becomes 0x0E01, which is in the Thai range. The bound on k keeps a sequence
    // cut off at the end from reading past the string.
    for (size_t i = 0; i < word.size();) {
        const auto c = static_cast<unsigned char>(word[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra && i + k < word.size(); ++k) cp = (cp << 6) | (word[i + k] & 0x3F);
        if ((cp >= 0x0E00 && cp <= 0x0E7F) || cp >= 0x2E80) return true;
        i += 1 + extra;
    }
    return false;
}

float widest(const engine::ui::Text& text, const std::string& str) {
    float w = 0;
    for (const auto& line : text.layout(str, -1)) w = std::max(w, line.width);
    return w;
}

}  // namespace

void UITextFitter::awake() {
    m_text = entity()->getComponent<engine::ui::Text>();
    if (m_text) m_baseSize = m_text->fontSize();
}

bool UITextFitter::fits(const engine::ui::Text& text) {
    auto* rect = text.rectTransform();
    if (!rect) return true;
    const engine::Rect box = rect->rect();
    // Without wrapping only the width counts; the height is not looked at.
    if (!text.wrap()) return text.preferredWidth() <= box.width;
    if (text.preferredHeight() > box.height) return false;
    const std::string plain = text.plainText();
    for (size_t start = 0; start < plain.size();) {
        size_t end = plain.find_first_of(" \n", start);
        if (end == std::string::npos) end = plain.size();
        const std::string word = plain.substr(start, end - start);
        start = end + 1;
        // A word wider than the box would be split even though the height fits. Scripts that may
        // break inside a run are exempt, since a whole sentence there can be one "word".
        if (!word.empty() && !breaksAnywhere(word) && widest(text, word) > box.width) return false;
    }
    return true;
}

void UITextFitter::fit() {
    engine::ui::Text* text = m_text.get();
    auto* rect = text ? text->rectTransform() : nullptr;
    if (!rect) return;
    const engine::Rect box = rect->rect();
    if (text->text() == m_fittedText && box.width == m_fittedWidth && box.height == m_fittedHeight) return;
    m_fittedText = text->text();
    m_fittedWidth = box.width;
    m_fittedHeight = box.height;
    // Starts again from the wake size, so a shorter text or a larger box lets the font grow back.
    // With a base of 30 and a minimum of 20 it tries 30, 29 and so on, and stays at 20 even if
    // that does not fit.
    int size = m_baseSize;
    text->setFontSize(size);
    while (size > m_minSize && !fits(*text)) text->setFontSize(--size);
}
