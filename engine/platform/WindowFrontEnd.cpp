/*
 * Opens an SDL window with its renderer, sound and screenshot source, and does the window's work
 * in each frame. pollEvents() feeds SDL events to the mapper, the registered render system draws,
 * and endFrame() presents that drawing, waits out the frame and returns the seconds it took. Size
 * changes come back through syncSize(). The callbacks hold a raw pointer to the object, so the
 * destructor must unhook the render system that open() registered.
 */
#include "engine/platform/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/core/Log.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/ArtWarm.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/sdl/SdlFontMetrics.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine::platform {
namespace {
constexpr const char* kRenderSystem = "engine.frontend.render";
constexpr float kMaxFrameSeconds = 0.1f;  // a stall (a drag of the window) does not jump the game
}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const std::string& title, int width, int height) {
    if (!sdl::SdlContext::ensureVideo()) return nullptr;
    std::unique_ptr<WindowFrontEnd> fe(new WindowFrontEnd);
    fe->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!fe->m_window) {
        Log::warning(std::string("No window: ") + SDL_GetError());
        sdl::SdlContext::quitVideo();
        return nullptr;
    }
    fe->m_renderer = SDL_CreateRenderer(fe->m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!fe->m_renderer) fe->m_renderer = SDL_CreateRenderer(fe->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!fe->m_renderer) {
        Log::warning(std::string("No renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(fe->m_window);
        // Nulled because fe's destructor runs on this return and would destroy the window a second
        // time.
        fe->m_window = nullptr;
        sdl::SdlContext::quitVideo();
        return nullptr;
    }
    fe->m_draw = std::make_unique<sdl::SdlRenderer>(fe->m_renderer);
    sdl::SdlFontMetrics::install();
    fe->syncSize();
    WindowFrontEnd* self = fe.get();
    fe->m_events.onResize([self] { self->syncSize(); });
    fe->m_events.onFocus([self](bool focused) {
        if (self->m_audio) self->m_audio->setDevicePaused(!focused);
    });
    fe->m_capture = std::make_shared<sdl::OffscreenTarget>();
    ScreenCapture::setSource(fe->m_capture);
    if (auto audio = sdl::SdlAudioBackend::openDevice()) {
        fe->m_audio = audio.get();
        AudioBackend::install(std::move(audio));
    }
    Application::addSystem(
        Phase::Render, kRenderSystem, [self] { self->render(); }, 0);
    // Starts the clock here, so setup time stays out of the first frame's delta.
    fe->m_frameStart = SDL_GetPerformanceCounter();
    return fe;
}

WindowFrontEnd::~WindowFrontEnd() {
    // The render system goes first, as its lambda uses this object; then what was built on the
    // renderer, then the renderer, the window and SDL itself.
    Application::removeSystem(kRenderSystem);
    ScreenCapture::setSource(nullptr);
    if (m_audio) AudioBackend::install(nullptr);  // back to silence before the device goes
    m_capture.reset();
    m_draw.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    sdl::SdlContext::quitAll();
}

void WindowFrontEnd::syncSize() {
    // Window units and pixels differ on high-density displays: a 1280 x 720 window at scale 2 has
    // 2560 x 1440 output pixels. Screen takes the pixels; the mapper gets both.
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (SDL_GetRendererOutputSize(m_renderer, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    m_events.setWindowSize(ww, wh, dw, dh);
    Screen::setSize(dw, dh);
}

void WindowFrontEnd::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) m_events.handle(e);
}

void WindowFrontEnd::render() {
    ArtWarm::take();  // every frame is drawn: its art is built as it is drawn
    m_draw->renderFrame();
}

float WindowFrontEnd::endFrame() {
    SDL_RenderPresent(m_renderer);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    int fps = Application::settings().targetFrameRate;
    // A rate of 0 or less skips the wait. At 60 the target is 16.67 ms: after 5 ms of work 11.67
    // are left, so SDL_Delay gets 10 and the loop spins out what remains.
    if (fps > 0) {
        const double target = 1.0 / fps;
        for (;;) {
            double spent = (SDL_GetPerformanceCounter() - m_frameStart) / freq;
            if (spent >= target) break;
            double left = target - spent;
            // Sleep most of the wait, then spin the last millisecond for an even pace.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        }
    }
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - m_frameStart) / freq);
    // Keeps the true time, so after a 2 s stall the result is cut to 0.1 and the rest is dropped,
    // not carried over.
    m_frameStart = now;
    return std::min(dt, kMaxFrameSeconds);
}

}  // namespace engine::platform
