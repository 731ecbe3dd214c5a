#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
bool parseHexColor(const std::string& hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    for (size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return false;
    auto byte = [&](size_t at) { return static_cast<uint8_t>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)); };
    out = Color::fromBytes(byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 255);
    return true;
}

struct Glyph {
    char32_t cp;
    Color color;
    int size;
    float advance;
};

bool breakableAfter(char32_t c) { return c == U' ' || EstimatedFontMetrics::isWide(c); }
}  // namespace

void Text::setText(std::string t) {
    if (t == m_text) return;
    m_text = std::move(t);
    Canvas::markLayoutDirty(entity());
}

void Text::setFontSize(int size) {
    m_fontSize = size > 0 ? size : 1;
    Canvas::markLayoutDirty(entity());
}

std::vector<TextRun> Text::parseRichText(const std::string& text, Color baseColor, int baseSize) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        runs.push_back({cur, colors.back(), sizes.back(), 0});
        cur.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag.rfind("color=", 0) == 0 && parseHexColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    flush();
                    colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 && tag.size() > 5 &&
                           std::all_of(tag.begin() + 5, tag.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                    flush();
                    sizes.push_back(std::max(1, std::atoi(tag.c_str() + 5)));
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush();
                    sizes.pop_back();
                } else {
                    handled = false;  // not one of ours: shown as written
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        cur.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string Text::plainText() const {
    if (!m_richText) return m_text;
    std::string out;
    for (auto& r : parseRichText(m_text, color(), m_fontSize)) out += r.text;
    return out;
}

std::vector<TextLine> Text::layout(const std::string& str, float maxWidth) const {
    auto& metrics = FontMetrics::current();
    std::vector<Glyph> glyphs;
    std::vector<TextRun> runs =
        m_richText ? parseRichText(str, color(), m_fontSize) : std::vector<TextRun>{{str, color(), m_fontSize, 0}};
    for (auto& r : runs)
        for (char32_t cp : decodeUtf8(r.text))
            glyphs.push_back({cp, r.color, r.size, cp == U'\n' ? 0.f : metrics.advance(m_font, r.size, cp)});

    // Greedy wrapping: break at the last space (or wide glyph) that fits.
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t start = 0;
    while (start <= glyphs.size()) {
        float w = 0;
        size_t i = start;
        size_t lastBreak = std::string::npos;
        size_t end = glyphs.size();
        size_t next = glyphs.size() + 1;
        for (; i < glyphs.size(); ++i) {
            if (glyphs[i].cp == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            if (maxWidth >= 0 && i > start && w + glyphs[i].advance > maxWidth + 1e-3f) {
                if (lastBreak != std::string::npos) {
                    end = lastBreak + 1;
                } else {
                    end = i;
                }
                next = end;
                while (next < glyphs.size() && glyphs[next].cp == U' ') ++next;
                break;
            }
            w += glyphs[i].advance;
            if (breakableAfter(glyphs[i].cp)) lastBreak = i;
        }
        ranges.emplace_back(start, end);
        if (next > glyphs.size()) break;
        start = next;
    }

    std::vector<TextLine> lines;
    for (auto [b, e] : ranges) {
        // Spaces at a wrapped line's end take no room.
        size_t last = e;
        while (last > b && glyphs[last - 1].cp == U' ' && e != glyphs.size()) --last;
        TextLine line;
        int tallest = 0;
        for (size_t k = b; k < last; ++k) {
            const Glyph& g = glyphs[k];
            if (line.runs.empty() || line.runs.back().size != g.size || !(line.runs.back().color == g.color))
                line.runs.push_back({"", g.color, g.size, 0});
            line.runs.back().text += encodeUtf8(std::u32string(1, g.cp));
            line.runs.back().width += g.advance;
            line.width += g.advance;
            tallest = std::max(tallest, g.size);
        }
        if (tallest == 0) tallest = m_fontSize;
        line.height = metrics.lineHeight(m_font, tallest) * m_lineSpacing;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TextLine> Text::lines() const {
    float width = -1;
    if (m_wrap && entity())
        if (auto* rt = entity()->transformAs<RectTransform>()) width = rt->rect().width;
    return layout(m_text, width);
}

float Text::preferredWidth() const {
    float w = 0;
    for (auto& l : layout(m_text, -1)) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    float h = 0;
    for (auto& l : lines()) h += l.height;
    return h;
}

Vector2 Text::preferredSize(const std::string& str, Vector2 rectSize) const {
    float w = 0, h = 0;
    for (auto& l : layout(str, m_wrap ? rectSize.x : -1)) {
        w = std::max(w, l.width);
        h += l.height;
    }
    return {w, h};
}

}  // namespace engine::ui
