#pragma once
// On-screen readouts for tools: a line of text across the screen at a
// position, its size a fiftieth of the screen's height. FPSDisplay shows
// the smoothed frame time and rate, in every mode.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Gui.h"

class BaseDisplay : public engine::ui::GuiBehaviour {
public:
    virtual engine::ui::GuiRect getRect() const;
    virtual engine::ui::GuiStyle getStyle() const;
    void drawLabel(const engine::ui::GuiRect& rect, const std::string& text, const engine::ui::GuiStyle& style) const;

    engine::Vector2 m_position{0, 0};
    engine::Color m_color = engine::Color::white();
    float m_padding = 20;
};

class FPSDisplay : public BaseDisplay {
public:
    void update() override;
    void onGUI() override;
    // The text of the current frame time.
    std::string text() const;

    float deltaTime = 0;
};
