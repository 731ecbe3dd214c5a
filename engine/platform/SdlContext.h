#pragma once
// SDL and SDL_ttf for the process. The core library starts with
// no subsystem (enough for software surfaces and text); the window and the
// audio device start their own subsystems when a front end asks for them.
namespace engine::sdl {

class SdlContext {
public:
    // SDL_Init(0) and TTF_Init; false (logged) on failure.
    static bool ensureCore();
    // The video subsystem (a window); false when there is no display.
    static bool ensureVideo();
    // The audio subsystem with the environment's driver; false without a device.
    static bool ensureAudio();
    static void quitVideo();
    static void quitAudio();
    // SDL_Quit: also releases what the video subsystem set up behind it (the
    // desktop bus connection). Text stays usable; the next
    // ensureCore starts SDL again.
    static void quitAll();
};

}  // namespace engine::sdl
