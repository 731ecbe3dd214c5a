#pragma once
// A text: font by name, size, colour, alignment, line breaks and the
// rich-text tags <color=#RRGGBB[AA]> and <size=N>. Layout measures glyphs
// through FontMetrics, so preferred sizes follow the installed fonts.
#include <string>
#include <vector>

#include "engine/scene/Clone.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextRun {
    std::string text;  // UTF-8, tags removed
    Color color;
    int size = 0;
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;
};

class Text : public Cloneable<Text, Graphic> {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string t);
    const std::string& font() const { return m_font; }
    void setFont(std::string name) { m_font = std::move(name); }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a) { m_alignment = a; }
    // Wrap at the rectangle's width (otherwise only explicit line breaks).
    bool wrap() const { return m_wrap; }
    void setWrap(bool w) { m_wrap = w; }
    bool richText() const { return m_richText; }
    void setRichText(bool r) { m_richText = r; }
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s) { m_lineSpacing = s; }

    // The text without tags (tags stay when rich text is off).
    std::string plainText() const;
    // Lines of str laid out with this text's settings; maxWidth < 0: no wrapping.
    std::vector<TextLine> layout(const std::string& str, float maxWidth) const;
    // Lines of the text itself, wrapped at the rectangle's width when wrap is on.
    std::vector<TextLine> lines() const;
    // Width of the widest line with explicit breaks only; height of the wrapped lines.
    float preferredWidth() const;
    float preferredHeight() const;
    // Preferred size of str laid out for a rectangle of the given size.
    Vector2 preferredSize(const std::string& str, Vector2 rectSize) const;

    // Splits rich text into runs with their colour and size (tags removed).
    static std::vector<TextRun> parseRichText(const std::string& text, Color baseColor, int baseSize);

private:
    std::string m_text;
    std::string m_font = "Font/Default";
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;
    bool m_richText = true;
    float m_lineSpacing = 1.f;
};

}  // namespace engine::ui
