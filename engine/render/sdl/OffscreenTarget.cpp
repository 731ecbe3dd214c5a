/*
 * Keeps a software-rendered frame in memory: the pixel memory, an SDL surface over it, the
 * software renderer for that surface and the SdlRenderer that draws through it. ensureSize
 * rebuilds the four together when the wanted size changes, so render and warmWorld go through it
 * first. render stamps the frame number, and readPixels and readRows compare that stamp with
 * Time::frameCount to decide whether to draw before copying. pixel and writePng take the surface
 * as it stands.
 */
#include "engine/render/sdl/OffscreenTarget.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/render/PngWriter.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlContext.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine::sdl {

OffscreenTarget::OffscreenTarget(int width, int height) : m_fixedW(width), m_fixedH(height) {
    if (SdlContext::ensureCore()) ensureSize();
}

// Taken down from user to used. A surface made over m_pixels does not own them, so that memory
// goes last, with the members, after this body.
OffscreenTarget::~OffscreenTarget() {
    m_draw.reset();  // its textures belong to the renderer
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

int OffscreenTarget::width() const { return m_surface ? m_surface->w : 0; }
int OffscreenTarget::height() const { return m_surface ? m_surface->h : 0; }

namespace {
constexpr int kMaxSide = 16384;  // SDL's own limit for a surface's side
}

// Each side is chosen on its own: a fixed width of 800 with a height of 0 gives 800 by
// Screen::height(). At an unchanged size the answer is whether a renderer exists, so one that
// could not be created is not tried again until the size changes.
bool OffscreenTarget::ensureSize() {
    int w = m_fixedW > 0 ? m_fixedW : Screen::width();
    int h = m_fixedH > 0 ? m_fixedH : Screen::height();
    if (m_surface && m_surface->w == w && m_surface->h == h) return m_renderer != nullptr;
    m_draw.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    m_renderer = nullptr;
    m_surface = nullptr;
    // Unmaps the old pixels, which has to wait until the surface over them is freed.
    m_pixels = PixelMemory{};
    // 1920 x 1080 takes 8,294,400 bytes. A size out of range, or a mapping that fails, leaves
    // m_pixels empty, and SDL is then asked to allocate the surface itself.
    if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) m_pixels = PixelMemory(static_cast<size_t>(w) * h * 4);
    m_pixels.populateInBackground();  // while the game starts, rather than page by page in its first frame
    if (m_pixels)
        m_surface = SDL_CreateRGBSurfaceWithFormatFrom(m_pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    else
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        Log::error(std::string("Off-screen surface not created: ") + SDL_GetError());
        return false;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::error(std::string("Software renderer not created: ") + SDL_GetError());
        return false;
    }
    m_draw = std::make_unique<SdlRenderer>(m_renderer, m_surface);
    // The new surface holds no frame yet: -1 makes the next readPixels or readRows draw one.
    m_renderedFrame = -1;
    return true;
}

void OffscreenTarget::render() {
    if (!ensureSize()) return;
    m_draw->renderFrame();
    // SDL batches its draw calls; presenting runs those still queued, so the surface is complete
    // before it is stamped.
    SDL_RenderPresent(m_renderer);
    m_renderedFrame = static_cast<long long>(Time::frameCount());
}

void OffscreenTarget::warmWorld() {
    if (ensureSize()) m_draw->warmWorld();
}

Color OffscreenTarget::pixel(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return Color::clear();
    uint32_t p =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch)[x];
    // The word is ARGB from the high byte down: 0xFF204060 gives red 0x20, green 0x40, blue 0x60
    // and alpha 0xFF.
    return Color::fromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24);
}

std::shared_ptr<Texture2D> OffscreenTarget::readPixels() {
    if (m_renderedFrame != static_cast<long long>(Time::frameCount()) || !m_surface) render();
    if (!m_surface) return nullptr;
    auto tex = std::make_shared<Texture2D>(m_surface->w, m_surface->h);
    std::vector<Color> px(static_cast<size_t>(m_surface->w) * m_surface->h);
    for (int y = 0; y < m_surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch);
        // Turns the rows over: with a height of 4, surface row 0 goes to texture row 3.
        size_t out = static_cast<size_t>(m_surface->h - 1 - y) * m_surface->w;
        for (int x = 0; x < m_surface->w; ++x) {
            uint32_t p = row[x];
            px[out + x] = Color::fromBytes((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, 255);  // the screen is opaque
        }
    }
    tex->setPixels(px);
    tex->apply();
    return tex;
}

std::optional<PixelRows> OffscreenTarget::surfaceRows(int channels) const {
    if (!m_surface || (channels != 3 && channels != 4)) return std::nullopt;
    PixelRows rows{m_surface->w, m_surface->h, channels, {}};
    rows.bytes.resize(static_cast<size_t>(m_surface->w) * m_surface->h * channels);
    uint8_t* out = rows.bytes.data();
    for (int y = 0; y < m_surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch);
        for (int x = 0; x < m_surface->w; ++x) {
            uint32_t p = row[x];
            *out++ = (p >> 16) & 0xFF;
            *out++ = (p >> 8) & 0xFF;
            *out++ = p & 0xFF;
            if (channels == 4) *out++ = 255;  // the screen is opaque
        }
    }
    return rows;
}

std::optional<PixelRows> OffscreenTarget::readRows(int channels) {
    if (m_renderedFrame != static_cast<long long>(Time::frameCount()) || !m_surface) render();
    return surfaceRows(channels);
}

bool OffscreenTarget::writePng(const std::filesystem::path& path) {
    auto rows = surfaceRows(4);
    return rows && PngWriter::write(path, rows->width, rows->height, 4, rows->bytes);
}

}  // namespace engine::sdl
