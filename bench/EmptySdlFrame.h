#pragma once
// The reference of the frame benchmarks: an SDL software frame of the design
// size that draws nothing (clear and present).
#include <SDL.h>

#include "engine/platform/SdlContext.h"

namespace wmbench {

// The reference: what SDL itself costs for a frame that draws nothing.
class EmptySdlFrame {
public:
    EmptySdlFrame(int w = 1920, int h = 1080) {
        engine::sdl::SdlContext::ensureCore();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    }
    ~EmptySdlFrame() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    EmptySdlFrame(const EmptySdlFrame&) = delete;
    EmptySdlFrame& operator=(const EmptySdlFrame&) = delete;
    bool ok() const { return m_renderer != nullptr; }
    void draw() {
        SDL_SetRenderDrawColor(m_renderer, 20, 40, 60, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace wmbench
