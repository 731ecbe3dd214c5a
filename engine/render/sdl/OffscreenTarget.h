#pragma once
// A frame rendered into an SDL software surface (ARGB8888) with SDL's
// software renderer: needs no display and no video driver. It follows the
// screen's size, and it is the pixel source of screenshots in both front
// ends: reading pixels renders the frame when it was not rendered yet.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/PixelMemory.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::sdl {

class SdlRenderer;

class OffscreenTarget : public PixelSource {
public:
    // 0 x 0 follows Screen::width() x Screen::height().
    explicit OffscreenTarget(int width = 0, int height = 0);
    ~OffscreenTarget() override;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    int width() const;
    int height() const;

    // Draws the loaded scenes now.
    void render();
    // Starts building the world's art as the camera frames it now, without drawing (SdlRenderer::warmWorld).
    void warmWorld();
    // The colour at a pixel, top-left origin (tests and probes).
    Color pixel(int x, int y) const;
    SDL_Surface* surface() const { return m_surface; }
    SdlRenderer* renderer() const { return m_draw.get(); }

    // Rows bottom first; renders first when this frame was not rendered.
    std::shared_ptr<Texture2D> readPixels() override;
    // Top row first, opaque; renders first when this frame was not rendered.
    std::optional<PixelRows> readRows(int channels) override;
    // Writes the last frame as a PNG.
    bool writePng(const std::filesystem::path& path);

private:
    bool ensureSize();
    std::optional<PixelRows> surfaceRows(int channels) const;
    int m_fixedW, m_fixedH;
    PixelMemory m_pixels;  // m_surface's
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_draw;
    long long m_renderedFrame = -1;
};

}  // namespace engine::sdl
