/*
 * Draws a line with the smoothed frame time and the rate derived from it. update feeds deltaTime,
 * and onGUI formats it and draws it with the rectangle and style of BaseDisplay.
 */
#include "game/flow/debug/FPSDisplay.h"

#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "framework/core/console/StringFormat.h"

engine::ui::GuiRect BaseDisplay::getRect() const {
    return {m_position.x, m_position.y, static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height() * 2 / 100)};
}

engine::ui::GuiStyle BaseDisplay::getStyle() const {
    engine::ui::GuiStyle style;
    style.alignment = engine::ui::TextAnchor::UpperLeft;
    // Multiplied before dividing, since 2 / 100 alone is 0 in integers.
    style.fontSize = engine::Screen::height() * 2 / 100;
    style.textColor = m_color;
    return style;
}

void BaseDisplay::drawLabel(const engine::ui::GuiRect& rect, const std::string& text,
                            const engine::ui::GuiStyle& style) const {
    engine::ui::Gui::label(rect, text, style);
}

// Moves a tenth of the way to the newest frame time, which calms the readout. It starts at 0, so
// steady 20 ms frames first show as 2, then 3.8, and climb from there.
void FPSDisplay::update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::text() const {
    // Before its first frame there is no rate to show.
    const float rate = deltaTime > 0 ? 1 / deltaTime : 0;
    return TLib::format("{0:0.0} ms ({1:0.} fps)", deltaTime * 1000, rate);
}

void FPSDisplay::onGUI() { drawLabel(getRect(), text(), getStyle()); }
