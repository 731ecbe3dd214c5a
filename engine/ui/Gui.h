#pragma once
// Immediate-mode drawing for tools: labels and buttons in pixel rectangles
// of the screen, asked for anew every frame. A GuiBehaviour's onGUI() runs
// once a frame, after layout and before the render; what it asks for is
// drawn over everything else by the front end's renderer (the window and
// the headless off-screen frames alike), and a button answers true in the
// frame the pointer is released over it after being pressed on it. The
// canvases see the same pointer events: this layer neither takes nor blocks
// them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A rectangle in screen pixels, from the top-left corner, y downwards.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr GuiRect() = default;
    constexpr GuiRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const GuiRect&) const = default;
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Its centre as a screen point of the pointer (origin bottom-left), for drivers and tests.
    Vector2 screenCenter() const;
};

struct GuiStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14;  // pixels
    Color textColor = Color::white();
    std::string font = "Font/Default";
    // Drawn behind the text, stretched (sliced where the art has borders); empty: none.
    std::string background;
    Color backgroundColor = Color::white();

    static GuiStyle label();
    static GuiStyle button();
};

struct GuiCommand {
    enum class Kind { Label, Button };
    Kind kind = Kind::Label;
    GuiRect rect;
    std::string text;
    GuiStyle style;
    bool held = false;  // a button the pointer pressed and still holds
};

// The base of components that draw in immediate mode.
class GuiBehaviour : public Component {
public:
    // Called once a frame while the component is active and enabled.
    virtual void onGUI() {}
    // Deeper behaviours draw first, under shallower ones; the same depth in creation order.
    int guiDepth() const { return m_guiDepth; }
    void setGuiDepth(int depth) { m_guiDepth = depth; }

    void awake() override;
    void onDestroy() override;

private:
    int m_guiDepth = 0;
    uint64_t m_guiOrder = 0;
    friend class Gui;
};

class Gui {
public:
    static void label(const GuiRect& rect, const std::string& text, const GuiStyle& style = GuiStyle::label());
    static bool button(const GuiRect& rect, const std::string& text, const GuiStyle& style = GuiStyle::button());

    // The frame's pass (the layout phase): every live behaviour's onGUI.
    static void runPass();
    // What the last pass asked for, in drawing order.
    static const std::vector<GuiCommand>& commands();
    // Every label and button text of the last pass, in drawing order (for tests and tools).
    static std::vector<std::string> texts();
    static void reset();
};

}  // namespace engine::ui
