#pragma once
// The desktop window: resizable, 1280 x 720 by default, drawn with an SDL
// renderer each frame and paced to the target frame rate. Its events come
// through the SDL event mapper; focus loss pauses the application and the
// sound device. Screenshots render the same frame off-screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/FrontEnd.h"
#include "engine/platform/SdlEventMapper.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {
class OffscreenTarget;
class SdlAudioBackend;
class SdlRenderer;
}  // namespace engine::sdl

namespace engine::platform {

class WindowFrontEnd : public FrontEnd {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // Opens the window (and the sound device when there is one); null when no window can be made.
    static std::unique_ptr<WindowFrontEnd> open(const std::string& title, int width = kDefaultWidth,
                                                int height = kDefaultHeight);
    ~WindowFrontEnd() override;

    const char* name() const override { return "window"; }
    bool isHeadless() const override { return false; }
    void pollEvents() override;
    float endFrame() override;

    SDL_Window* window() const { return m_window; }
    SdlEventMapper& events() { return m_events; }

private:
    WindowFrontEnd() = default;
    void render();
    void syncSize();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<sdl::SdlRenderer> m_draw;
    std::shared_ptr<sdl::OffscreenTarget> m_capture;
    sdl::SdlAudioBackend* m_audio = nullptr;  // owned by the audio back-end slot
    SdlEventMapper m_events;
    uint64_t m_frameStart = 0;
};

}  // namespace engine::platform
