#pragma once
// Which front end the launcher runs, and the run itself: the window when a
// display is there and --headless is not given (falling back to headless
// when no window can be opened), the headless one otherwise.
#include <memory>
#include <string>

#include "app/Launcher.h"

namespace engine::platform {
class FrontEnd;
}

enum class FrontEndKind { Window, Headless };

// A display is named by DISPLAY (X11) or WAYLAND_DISPLAY; empty values do not count.
FrontEndKind chooseFrontEnd(bool headlessAsked, const char* display, const char* waylandDisplay);
FrontEndKind chooseFrontEnd(const LaunchOptions& opts);

// Opens the chosen front end; a window that cannot open becomes headless.
std::unique_ptr<engine::platform::FrontEnd> openFrontEnd(FrontEndKind kind);

// The first scene: the game's "Start" when it exists and the demo is not
// asked for, else the engine demo.
std::string firstSceneName(bool demo = false);

// Runs frames until the frame limit (600 headless, none in the window) or
// a quit; writes --screenshot from the last frame. Returns the exit code.
int runDesktop(const LaunchOptions& opts);
