#pragma once
// The frame-rate overlay of debug mode: frames counted over each second of
// real time, drawn in the top-left corner as "N FPS (x.xx ms)".
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Gui.h"

class Fps : public engine::ui::GuiBehaviour {
public:
    Fps();
    void start() override;
    void onGUI() override;
    void onApplicationPause(bool paused) override;

    engine::Color textColor = engine::Color::white();
    std::string label;
    engine::ui::GuiStyle style;
    float frames = 0;
    float frameTime = 0;
    float timeElap = 0;

private:
    engine::Routine coCount();
};
