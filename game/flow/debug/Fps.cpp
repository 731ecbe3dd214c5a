/*
 * Counts frames in a routine and rewrites the label about once per second of unscaled time; onGUI
 * just draws the latest label.
 */
#include "game/flow/debug/Fps.h"

#include "engine/time/Time.h"
#include "framework/core/console/StringFormat.h"
#include "game/flow/DebugSettings.h"

namespace {
bool debugMode() {
    const DebugSettings* debug = DebugSettings::instance();
    return debug && debug->isDebugMode();
}
}  // namespace

Fps::Fps() { style = engine::ui::GuiStyle::label(); }

void Fps::start() { startRoutine(coCount()); }

engine::Routine Fps::coCount() {
    // Read once at the start: with debug mode off the routine ends here and nothing is counted.
    if (!debugMode()) co_return;
    style.textColor = textColor;
    style.fontSize = 20;
    setGuiDepth(2);
    for (;;) {
        frames += 1;
        timeElap += engine::Time::unscaledDeltaTime();
        if (timeElap > 1) {
            frameTime = timeElap / frames;
            // Keeps the excess for the next count, so 1.02 s leaves 0.02 instead of drifting.
            timeElap -= 1;
            label = TLib::format("{0} FPS ({1:F2} ms)", frames, frameTime * 1000);
            frames = 0;
        }
        co_await engine::nextFrame();
    }
}

void Fps::onGUI() {
    if (!debugMode()) return;
    engine::ui::Gui::label({10, 10, 100, 30}, label, style);
}

// Runs on pausing and on resuming, dropping the unfinished count.
void Fps::onApplicationPause(bool) {
    frames = 0;
    timeElap = 0;
}
