/*
 * Turns a string with colour and size tags into styled runs and breaks them into lines that fit a
 * width. parseRichText yields the runs, and layout spreads them into single glyphs, picks the line
 * ends and gathers each line's glyphs into runs again to measure them. The line and size queries
 * all go through layout and differ in the width they pass, where a negative one means no wrapping.
 * The text and font size setters mark the canvas layout dirty, while the queries compute their
 * result anew on each call.
 */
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
// Takes # followed by six or eight hex digits and leaves out untouched on failure. Without the
// last pair alpha is 255, so #ff8000 gives 255, 128, 0, 255.
bool parseHexColor(const std::string& hex, Color& out) {
    if (hex.size() != 7 && hex.size() != 9) return false;
    if (hex[0] != '#') return false;
    // strtoul accepts signs and spaces and stops quietly at a bad character, so the digits are
    // checked first.
    for (size_t i = 1; i < hex.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return false;
    auto byte = [&](size_t at) { return static_cast<uint8_t>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16)); };
    out = Color::fromBytes(byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 255);
    return true;
}

// One code point with the style of its run; the advance serves only to guess where a line may end.
struct Glyph {
    char32_t cp;
    Color color;
    int size;
    float advance;
};

// Wide glyphs allow a break without a space after them.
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
    // The base style sits at the bottom of each stack and is not popped, so a surplus closing tag
    // shows as text. Colours and sizes have separate stacks and may overlap without nesting.
    std::vector<Color> colors{baseColor};
    std::vector<int> sizes{baseSize};
    std::string cur;
    // Has to run before a stack changes, so that the text gathered so far keeps its old style:
    // a<color=#ff0000>b</color>c becomes three runs, with only b in red.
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
        // For an unknown tag only the current character is taken, so a real tag further in is
        // still found: in <<size=20> the first bracket is text and the size applies.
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

    // The glyphs [b, e) as a line: its runs of one size and colour, each as wide as the front end
    // draws it (a run is drawn whole: its kerning, shaping and fallback faces count, which a sum of
    // single advances does not see).
    auto lineOf = [&](size_t b, size_t e) {
        // Spaces at a wrapped line's end take no room.
        size_t last = e;
        while (last > b && glyphs[last - 1].cp == U' ' && e != glyphs.size()) --last;
        TextLine line;
        std::vector<std::u32string> runText;
        int tallest = 0;
        for (size_t k = b; k < last; ++k) {
            const Glyph& g = glyphs[k];
            // Neighbouring runs of equal style merge here, so they are measured as one piece.
            if (line.runs.empty() || line.runs.back().size != g.size || !(line.runs.back().color == g.color)) {
                line.runs.push_back({"", g.color, g.size, 0});
                runText.emplace_back();
            }
            runText.back().push_back(g.cp);
            tallest = std::max(tallest, g.size);
        }
        for (size_t r = 0; r < line.runs.size(); ++r) {
            line.runs[r].text = encodeUtf8(runText[r]);
            line.runs[r].width = metrics.width(m_font, line.runs[r].size, runText[r]);
            line.width += line.runs[r].width;
        }
        // An empty line has no glyph to measure and takes the component's font size, so blank
        // lines keep their height.
        if (tallest == 0) tallest = m_fontSize;
        line.height = metrics.lineHeight(m_font, tallest) * m_lineSpacing;
        return line;
    };

    // Greedy wrapping by the drawn widths: each line ends at the last space (or wide glyph) after
    // which it still fits, or inside a word wider than the width. The advances only guess where.
    std::vector<TextLine> lines;
    size_t start = 0;
    while (true) {
        size_t hardEnd = start;
        while (hardEnd < glyphs.size() && glyphs[hardEnd].cp != U'\n') ++hardEnd;
        size_t end = hardEnd;
        TextLine line = lineOf(start, hardEnd);
        // A single glyph is not split even when it is too wide.
        if (maxWidth >= 0 && line.width > maxWidth + 1e-3f && hardEnd > start + 1) {
            auto fits = [&](size_t e, TextLine& out) {
                out = lineOf(start, e);
                return out.width <= maxWidth + 1e-3f;
            };
            std::vector<size_t> breaks;  // line ends after a breakable glyph, before hardEnd
            for (size_t p = start + 1; p < hardEnd; ++p)
                if (breakableAfter(glyphs[p - 1].cp)) breaks.push_back(p);
            // The guess: the last break within the width by the advances.
            float w = 0;
            size_t guess = 0;  // breaks[guess - 1] is the guessed end; 0: none
            // Counts the breaks that lie within the glyphs whose summed advances fit. A space at
            // the break is counted here although lineOf drops it, so the guess can fall short.
            for (size_t i = start, k = 0; i < hardEnd && w + glyphs[i].advance <= maxWidth + 1e-3f; ++i) {
                w += glyphs[i].advance;
                while (k < breaks.size() && breaks[k] <= i + 1) ++k;
                guess = k;
            }
            TextLine probe;
            size_t found = 0;  // breaks[found - 1] fits; 0: none does
            const size_t first = std::max<size_t>(guess, 1);
            if (!breaks.empty() && fits(breaks[first - 1], probe)) {
                found = first;
                line = probe;
                // Moves on from a guess that was too low. For "ab cd ef" with widths of 10 per
                // glyph and a limit of 55, the breaks are 3 and 6 and the guess is 3; the line up
                // to 6 loses its end space, measures 50 and is taken.
                while (found < breaks.size() && fits(breaks[found], probe)) {
                    ++found;
                    line = probe;
                }
            } else {
                // The guess was too high: earlier breaks are tried from the nearest back, skipping
                // the one just measured.
                for (size_t k = first - 1; k-- > 0;)
                    if (fits(breaks[k], probe)) {
                        found = k + 1;
                        line = probe;
                        break;
                    }
            }
            if (found > 0) {
                end = breaks[found - 1];
            } else {
                // No word fits whole: the first word breaks where its letters stop fitting.
                const size_t wordEnd = breaks.empty() ? hardEnd : breaks.front();
                // At least one glyph is taken whatever its width, or the outer loop would not
                // advance. At 10 per glyph and a limit of 25, "abcd" becomes "ab" and "cd".
                end = start + 1;
                line = lineOf(start, end);
                for (size_t e = start + 2; e <= wordEnd && fits(e, probe); ++e) {
                    end = e;
                    line = probe;
                }
            }
        }
        lines.push_back(std::move(line));
        // A line break at the very end leads to one more pass and an empty last line; an empty
        // string also yields one empty line.
        if (end == hardEnd) {
            if (hardEnd >= glyphs.size()) break;
            start = hardEnd + 1;  // past the line break
        } else {
            // The next line starts at a word after wrapping, while spaces that follow a written
            // line break stay.
            start = end;
            while (start < glyphs.size() && glyphs[start].cp == U' ') ++start;
        }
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
    // Nothing wraps here, so this is the widest of the lines separated by written breaks.
    for (auto& l : layout(m_text, -1)) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    float h = 0;
    // Depends on the rectangle's present width when wrapping, so the width must be settled before
    // the height is asked for.
    for (auto& l : lines()) h += l.height;
    return h;
}

Vector2 Text::preferredSize(const std::string& str, Vector2 rectSize) const {
    float w = 0, h = 0;
    // Measures against the width passed in rather than the entity's rectangle; the height of
    // rectSize plays no part.
    for (auto& l : layout(str, m_wrap ? rectSize.x : -1)) {
        w = std::max(w, l.width);
        h += l.height;
    }
    return {w, h};
}

}  // namespace engine::ui
