#pragma once
// Draws a frame of the loaded scenes into an SDL renderer (a window's or a
// software surface's): the clear colour of the main camera, the world
// (sprites, lines, particles, skeletons) through that camera in sorting
// order, dimmed and softened while the camera's blur is on, then
// the canvases in sorting order, each in sibling order, with canvas-group
// alpha and rectangle masks, then the tools' immediate-mode labels and
// buttons (engine/ui/Gui.h). The same code draws the window, the headless
// frames and the screenshots. On a software renderer every picture is drawn
// from the sized-art cache as a same-size blit (SDL's fast path); a hardware
// renderer scales and turns textures itself.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/sdl/BandPool.h"
#include "engine/render/sdl/SizedArtCache.h"
#include "engine/render/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace engine {
class Camera;
class Entity;
class LineRenderer;
class ParticleSystem;
class Skeleton;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
class Texture2D;
namespace ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::sdl {

struct SpriteArt;

struct RenderStats {
    int sprites = 0, lines = 0, particles = 0, skeletons = 0, images = 0, texts = 0, canvases = 0;
};

class SdlRenderer {
public:
    // Not owned. target: the surface a software renderer draws into (found
    // from the window when null), which cached art is blitted into directly.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void renderFrame();
    // Starts building the world's art as the main camera frames it now, on worker threads and without
    // drawing, so the frame that next shows it finds it built (or waits only for what is still being
    // built). Software targets only; nothing starts while the last warm is still running.
    void warmWorld();
    // Waits for a warm still running and takes its art into the cache (every frame does so first).
    void finishWarm();
    bool warming() const { return m_warm.joinable() && !m_warmDone; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    const RenderStats& stats() const { return m_stats; }
    // Worker threads that share a large frame's bands with this one (by default
    // BandPool::defaultWorkers()); 0 draws everything on the calling thread.
    void setDrawWorkers(int workers) {
        finishWarm();
        m_bands = std::make_unique<BandPool>(workers);
    }
    const TextCache& textCache() const { return m_text; }
    const SizedArtCache& sizedArt() const { return m_sized; }
    bool software() const { return m_software; }
    // Drawing cached art straight into the target surface (the last frame).
    bool direct() const { return m_direct; }

private:
    struct Clip {
        bool active = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels, top-left origin
    };
    struct TextureRef {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // the picture itself (software renderers draw from it)
        uint64_t id = 0;  // unique per picture and version
        float w = 0, h = 0;  // pixels of the art
        float border[4] = {0, 0, 0, 0};
        Vector2 pivot{0.5f, 0.5f};
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the sprite's part of the texture
        // Art-table picture: on a software renderer its SDL texture is made only when something draws
        // through SDL (cached art is blitted from the surface), by textureOf().
        bool art = false;
    };
    SDL_Texture* textureOf(const TextureRef& t);
    SDL_Texture* artTexture(uint64_t id, SDL_Surface* surface);
    // A picture to draw (a texture or, on a software renderer, a surface).
    static bool drawable(const TextureRef& t) { return t.texture || t.surface; }

    // Where a point of the space a canvas lays out in lands in output pixels.
    // The output's size, surface and scale and the camera, for a frame or a warm; false without an output.
    bool beginOutput();
    Vector2 canvasToOutput(Vector3 p) const;
    Vector2 worldToOutput(Vector3 p) const;
    TextureRef textureFor(const Sprite* sprite);
    TextureRef textureForArt(const SpriteArt* art);

    void drawWorld();
    void drawSprite(SpriteRenderer* s);
    void drawTrail(TrailRenderer* t);
    void drawStrip(const std::vector<Vector2>& pts, const std::vector<float>& widths, const std::vector<Color>& colors);
    void drawLine(LineRenderer* l);
    void drawParticles(ParticleSystem* p);
    void drawSkeleton(Skeleton* k);
    // A quarter-size target the blurred world is drawn into; null when the renderer has none.
    SDL_Texture* blurTarget();
    void drawCanvas(ui::Canvas* canvas);
    void drawCanvasNode(Entity* e, ui::Canvas* batch, Clip clip);
    void drawImage(ui::Image* img);
    void drawText(ui::Text* text);
    // The tools' immediate-mode list (engine/ui/Gui.h), over everything (SdlRendererGui.cpp).
    void drawGui();

    // A quad of local points through a transform (corners ll, ul, ur, lr).
    // bakeColour: the colour is part of the cached picture (false for
    // particles, whose colours change every frame).
    void quad(const TextureRef& t, const Vector2 out[4], float u0, float v0, float u1, float v1, Color c,
              bool bakeColour = true);
    void quadHardware(SDL_Texture* tex, const Vector2 out[4], float u0, float v0, float u1, float v1, Color c);
    void quadSoftware(const TextureRef& t, const Vector2 out[4], float u0, float v0, float u1, float v1, Color c,
                      bool bakeColour);
    // A sliced image composed at its output size (software renderers); false when it is not upright.
    bool slicedSoftware(const TextureRef& t, const Vector2 corners[4], const float xs[4], const float ys[4],
                        const float us[4], const float vs[4], Color c);
    // True when a box of output pixels misses the output or the current mask.
    bool culled(float x0, float y0, float x1, float y1) const;
    void blitSized(const SizedArtKey& key, SDL_Surface* source, float x, float y, bool centred, Color mod);
    // SDL draws through its own command queue, the cached art through ours:
    // each is flushed before the other draws, so the order holds.
    void sdlDraws();
    void flushBlits();
    // The frame's clear, when it has not been done yet.
    void clearNow();
    void applyClip(const Clip& c);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    SDL_Surface* m_fixedTarget = nullptr;
    SDL_Surface* m_target = nullptr;
    bool m_direct = false;
    bool m_sdlPending = false;
    bool m_clearPending = false;
    struct {
        uint8_t r = 0, g = 0, b = 0;
    } m_clear;
    struct Blit {
        const SizedArtCache::Entry* entry;
        float ax, ay;  // the top left, or the centre when centred (placed once the entry is built)
        bool centred;
        int clip[4];
        uint32_t rgba;
        int x = 0, y = 0;
    };
    std::vector<Blit> m_blits;  // drawn band by band, so the output rows stay in the cache
    // Entries first drawn since the last flush: built together (side by side when there are many) at the flush.
    struct PendingArt {
        SizedArtCache::Entry* entry;
        SizedArtKey key;
        SDL_Surface* source;
        SizedArtCache::Base* base = nullptr;  // a coloured or turned key's picture before its colour and turn
        bool makeBase = false;  // this one resamples it (the first of its pictures since it was let go)
    };
    std::vector<PendingArt> m_pendingArt;
    // Queues a fresh entry for building, with its base where it keeps one.
    void queueArt(SizedArtCache::Entry& e, const SizedArtKey& key, SDL_Surface* source);
    // Takes built entries and the bases they made into the cache's account.
    void accountArt(const std::vector<PendingArt>& built);
    void buildPendingArt();
    // Builds the pictures of a list (side by side on the workers when there are many); not accounted.
    void buildArt(std::vector<PendingArt>& art);
    // warmWorld(): while walking the world, art is reserved and queued, nothing drawn; then m_warm builds
    // m_warmArt, whose entries nothing else touches until finishWarm().
    bool m_warming = false;
    std::thread m_warm;
    std::atomic<bool> m_warmDone{true};
    std::vector<PendingArt> m_warmArt;
    // A vertical two-colour fill straight into the output; false when it has to go through SDL.
    bool fillGradientDirect(const Vector2 p[4], SDL_Color bottom, SDL_Color top);
    // Bands are shared out to worker threads once a flush covers this many art pixels.
    static constexpr int64_t kParallelArea = 1 << 19;
    std::unique_ptr<BandPool> m_bands;
    TextCache m_text;
    SizedArtCache m_sized;
    Clip m_clip;
    RenderStats m_stats;
    uint64_t m_frame = 0;
    int m_width = 0, m_height = 0;
    float m_sx = 1, m_sy = 1;  // output pixels per screen pixel
    Camera* m_camera = nullptr;
    bool m_worldCanvas = false;  // drawing a world-space canvas: map through the camera
    std::map<uint64_t, SDL_Texture*> m_artTextures;
    SDL_Texture* m_blurTarget = nullptr;
    int m_blurW = 0, m_blurH = 0;
    struct Uploaded {
        std::weak_ptr<Texture2D> owner;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        uint64_t id = 0;
    };
    std::map<const Texture2D*, Uploaded> m_uploads;
    const SpriteArt* m_dot = nullptr;
    std::unique_ptr<SpriteArt> m_dotArt;
};

}  // namespace engine::sdl
