/*
 * Draws the loaded scenes and canvases through an SDL renderer. renderFrame collects and sorts
 * what is enabled, and the draw functions turn it into quads. Where the output's pixels can be
 * reached (m_direct), quads become cached pictures at their drawn size, queued and blended in
 * bands; otherwise SDL draws textures. Both ways write the same pixels, so one is flushed before
 * the other draws: sdlDraws goes before SDL draw calls, flushBlits and SDL_RenderFlush before
 * direct writes. warmWorld builds pictures on a background thread, which renderFrame joins before
 * it uses the cache.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/world/Camera.h"
#include "engine/core/Entity.h"
#include "engine/world/Light.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Skeleton.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TrailRenderer.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SpriteLibrary.h"
#include "engine/render/sdl/SurfaceOps.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {
constexpr uint64_t kTextMaxAge = 120;  // frames a run stays cached without being drawn
constexpr uint64_t kSizedMaxAge = 120;  // the same for art at its drawn size
constexpr float kTwoPi = 6.28318530718f;

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The id becomes SizedArtKey::source, so a changed texture must get a new one: under its old id
// the cache would go on giving pictures of the old pixels. Pictures under the old id are no longer
// asked for and age out.
uint64_t nextUploadId() {
    // Apart from the art and text ids: every upload of a texture is a new picture.
    static uint64_t id = uint64_t{1} << 61;
    return id++;
}

// Red in the high byte, alpha in the low one: {255, 128, 0, 64} becomes 0xFF800040. This is the
// order of cache keys and blit colours, not the ARGB order of the surfaces.
uint32_t packRgba(SDL_Color c) {
    return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) | (static_cast<uint32_t>(c.b) << 8) |
           c.a;
}

// Clamps before scaling, so colours brightened past 1 by a light stay at 255 instead of wrapping;
// 0.5 becomes 128.
SDL_Color toSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// kind decides which type component is cast back to, so collect has to push the two in step. seq
// is the visiting order and settles ties of order and z.
struct WorldItem {
    int order;
    float z;
    size_t seq;
    Component* component;
    int kind;  // 0 sprite, 1 line, 2 particles, 3 skeleton, 4 trail
};
// world comes from the root canvas's render mode, so a nested canvas sorts with the space its root
// lives in.
struct CanvasItem {
    bool world;
    int order;
    size_t seq;
    ui::Canvas* canvas;
};

// Walks one entity and its children, depth first. An inactive or destroyed entity hides its whole
// subtree, while a disabled component hides only itself. inCanvas is passed by value, so a canvas
// found here marks its descendants but not its siblings.
void collect(Entity& e, bool inCanvas, std::vector<WorldItem>& world, std::vector<CanvasItem>& canvases, size_t& seq) {
    if (e.isDestroyed() || !e.activeInHierarchy()) return;
    if (auto* c = e.getComponent<ui::Canvas>(); c && c->enabled()) {
        // A nested canvas without its own sorting is not listed, because drawCanvasNode draws it
        // as part of its parent. One that overrides sorting is listed here and skipped there. The
        // two conditions have to stay opposite, or a canvas would be drawn twice or not at all.
        if (!inCanvas || c->overrideSorting()) {
            bool w = c->rootCanvas()->renderMode() == ui::RenderMode::WorldSpace;
            canvases.push_back({w, c->effectiveSortingOrder(), seq++, c});
        }
        inCanvas = true;
    }
    float z = e.transform()->position().z;
    // The order of these loops is the drawing order for one entity at equal sorting order:
    // sprites, lines, particles, skeletons, then trails.
    for (auto* s : e.getComponents<SpriteRenderer>())
        if (s->enabled()) world.push_back({s->sortingOrder(), z, seq++, s, 0});
    for (auto* l : e.getComponents<LineRenderer>())
        if (l->enabled()) world.push_back({l->sortingOrder(), z, seq++, l, 1});
    for (auto* p : e.getComponents<ParticleSystem>())
        if (p->enabled()) world.push_back({p->sortingOrder(), z, seq++, p, 2});
    for (auto* k : e.getComponents<Skeleton>())
        if (k->enabled()) world.push_back({k->sortingOrder(), z, seq++, k, 3});
    for (auto* t : e.getComponents<TrailRenderer>())
        if (t->enabled()) world.push_back({t->sortingOrder(), z, seq++, t, 4});
    for (size_t i = 0; i < e.childCount(); ++i) collect(*e.child(i), inCanvas, world, canvases, seq);
}

// The persistent scene comes last, so its entities get higher seq values and are drawn over the
// active scene's at the same order and depth. The pointers are borrowed from the scenes and serve
// for one pass.
std::vector<Entity*> roots() {
    std::vector<Entity*> out;
    auto& w = World::instance();
    if (Scene* s = w.activeScene())
        for (auto& r : s->roots()) out.push_back(r.get());
    for (auto& r : w.persistentScene().roots()) out.push_back(r.get());
    return out;
}
}  // namespace

// m_text is initialised from m_software, which must therefore be declared ahead of it in the
// class.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : m_renderer(renderer), m_software(isSoftware(renderer)), m_fixedTarget(target), m_text(renderer, m_software) {}

// The warming thread writes to cache entries and reads art, so it is joined before anything is
// freed. The SDL renderer has to outlive this object, because the textures destroyed here belong
// to it.
SdlRenderer::~SdlRenderer() {
    finishWarm();
    for (auto& [id, t] : m_artTextures) SDL_DestroyTexture(t);
    if (m_blurTarget) SDL_DestroyTexture(m_blurTarget);
    for (auto& [p, u] : m_uploads) {
        SDL_DestroyTexture(u.texture);
        SDL_FreeSurface(u.surface);
    }
    // The dot was built for this object by SpriteLibrary::build, so its surface is freed here.
    if (m_dotArt) SDL_FreeSurface(m_dotArt->surface);
}

// Canvas y runs up and output y runs down: in an output 1080 high at scale 1, y = 1000 lands on
// row 80. Points of a world-space canvas go through the camera instead.
Vector2 SdlRenderer::canvasToOutput(Vector3 p) const {
    if (m_worldCanvas) return worldToOutput(p);
    return {p.x * m_sx, m_height - p.y * m_sy};
}

// Without a camera a world position is read as a screen position.
Vector2 SdlRenderer::worldToOutput(Vector3 p) const {
    if (!m_camera) return {p.x * m_sx, m_height - p.y * m_sy};
    Vector3 s = m_camera->worldToScreenPoint(p);
    return {s.x * m_sx, m_height - s.y * m_sy};
}

// Refreshes the size, target, scale and camera that the rest of the drawing reads. renderFrame and
// warmWorld both start with it, so that a warmed picture gets the size the frame will ask for.
bool SdlRenderer::beginOutput() {
    if (SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height) != 0) return false;
    // A software renderer's pixels: the given surface, or the window's (it changes with the window's size).
    m_target = m_fixedTarget;
    if (!m_target && m_software)
        if (SDL_Window* w = SDL_RenderGetWindow(m_renderer)) m_target = SDL_GetWindowSurface(w);
    // The direct writers store whole 32-bit words with red in bits 16 to 23, which these two
    // formats share. The size must match too, since output coordinates are used as pixel indices.
    m_direct =
        m_software && m_target && m_target->w == m_width && m_target->h == m_height &&
        (m_target->format->format == SDL_PIXELFORMAT_ARGB8888 || m_target->format->format == SDL_PIXELFORMAT_RGB888);
    // Output pixels per screen pixel: an output 1920 wide for a screen 960 wide gives 2. The
    // maximum of 1 keeps a screen without a size from dividing by zero.
    m_sx = static_cast<float>(m_width) / std::max(1, Screen::width());
    m_sy = static_cast<float>(m_height) / std::max(1, Screen::height());
    m_camera = Camera::main();
    // Without a main camera the first active one serves. m_camera may still be null afterwards,
    // and renderFrame then leaves out the world and the world-space canvases.
    if (!m_camera)
        for (Camera* c : Camera::allCameras())
            if (c->isActiveAndEnabled()) {
                m_camera = c;
                break;
            }
    return true;
}

// Runs the frame's own sprite and skeleton drawing with m_warming set: the quads get the keys the
// frame will use, but blitSized only reserves entries and queues their building. Reserving happens
// on this thread, filling on the background one.
void SdlRenderer::warmWorld() {
    if (m_warm.joinable()) {
        // A build still running is left alone instead of waited for. A finished one is joined and
        // accounted before another begins.
        if (!m_warmDone) return;
        finishWarm();
    }
    // Sized pictures are used only when drawing directly, and without a camera no world is drawn,
    // so otherwise there is nothing to prepare.
    if (!m_software || !beginOutput() || !m_direct || !m_camera) return;
    // A blurred world is drawn at a quarter of the size: other art than the sharp frame's.
    if (m_camera->blur()) return;
    std::vector<WorldItem> world;
    std::vector<CanvasItem> canvases;  // not warmed: the screens of a loading scene are gone once it is shown
    size_t seq = 0;
    for (Entity* r : roots())
        if (r) collect(*r, false, world, canvases, seq);
    // The draw functions count what they draw. Warming draws nothing, so the last frame's counts
    // are put back afterwards.
    const RenderStats stats = m_stats;
    // A mask left from earlier drawing would cull sprites that the frame will show.
    m_clip = Clip{};
    m_warming = true;
    // No sorting is needed, as nothing is painted. Lines and trails use no art, and particles are
    // left to the frame.
    for (auto& w : world) {
        if (w.kind == 0) drawSprite(static_cast<SpriteRenderer*>(w.component));
        if (w.kind == 3) drawSkeleton(static_cast<Skeleton*>(w.component));
    }
    m_warming = false;
    m_stats = stats;
    if (m_pendingArt.empty()) return;
    // The thread gets a list of its own, and m_pendingArt is left empty for the next frame to
    // fill.
    m_warmArt = std::move(m_pendingArt);
    m_pendingArt.clear();
    // Made before the thread starts, so that buildArt finds the pool there and does not create it
    // on the other thread.
    if (!m_bands) m_bands = std::make_unique<BandPool>(BandPool::defaultWorkers());
    m_warmDone = false;
    try {
        m_warm = std::thread([this] {
            buildArt(m_warmArt);
            m_warmDone = true;
        });
    } catch (const std::system_error&) {
        buildArt(m_warmArt);  // no thread to be had: built now instead of on the frame
        m_warmDone = true;
    }
}

// Waits for the background build, then books its sizes on the calling thread. With nothing warmed
// the list is empty and this does nothing. It has to run before the cache is used again.
void SdlRenderer::finishWarm() {
    if (m_warm.joinable()) m_warm.join();
    accountArt(m_warmArt);
    m_warmArt.clear();
}

void SdlRenderer::renderFrame() {
    // Entries reserved by warmWorld no longer count as fresh, so the frame would not queue them
    // again. They must be filled before the first quad asks for them.
    finishWarm();
    ++m_frame;
    m_stats = RenderStats{};
    if (!beginOutput()) return;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clip = Clip{};
    Color background = m_camera ? m_camera->backgroundColor() : Color::black();
    if (m_camera && RenderSettings::fog()) background = RenderSettings::fogColor();
    SDL_Color bg = toSdl(background);
    // Drawing straight into the output, the clear waits for the first draw: a sky that fills the whole
    // output opaquely makes it needless.
    m_clear = {bg.r, bg.g, bg.b};
    m_clearPending = true;
    // When SDL does all the drawing, the clear goes into its queue at once, ahead of everything
    // else.
    if (!m_direct) clearNow();

    std::vector<WorldItem> world;
    std::vector<CanvasItem> canvases;
    size_t seq = 0;
    for (Entity* r : roots())
        if (r) collect(*r, false, world, canvases, seq);

    if (m_camera) {
        // Lower sorting orders first; within one order, farther (larger z) first, then hierarchy order.
        std::stable_sort(world.begin(), world.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            return a.seq < b.seq;
        });
        // Blurred: the world goes into a quarter-size target that is stretched
        // back with linear filtering (soft), then a dark veil dims it.
        const bool blur = m_camera->blur();
        // If the target cannot be created, the world is drawn sharp at full size; the veil below
        // depends on blur alone and still applies.
        SDL_Texture* target = blur ? blurTarget() : nullptr;
        // Kept so that the canvases, drawn after the world, get the full-size output back.
        const int fullW = m_width, fullH = m_height;
        const float fullSx = m_sx, fullSy = m_sy;
        const bool direct = m_direct;
        if (target) {
            // The target is SDL's own texture: nothing is blitted straight into the output meanwhile.
            sdlDraws();
            // With m_direct off, quads go through SDL and follow its render target. The direct
            // path would write into the output's own pixels.
            m_direct = false;
            SDL_SetRenderTarget(m_renderer, target);
            SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(m_renderer);
            // The scale shrinks with the target, so positions still fill it: a 1920-wide output
            // has a 480-wide target, and m_sx becomes a quarter of what it was.
            m_sx *= static_cast<float>(m_blurW) / fullW;
            m_sy *= static_cast<float>(m_blurH) / fullH;
            m_width = m_blurW;
            m_height = m_blurH;
        }
        for (auto& w : world) {
            if (w.kind == 0) drawSprite(static_cast<SpriteRenderer*>(w.component));
            if (w.kind == 1) drawLine(static_cast<LineRenderer*>(w.component));
            if (w.kind == 2) drawParticles(static_cast<ParticleSystem*>(w.component));
            if (w.kind == 3) drawSkeleton(static_cast<Skeleton*>(w.component));
            if (w.kind == 4) drawTrail(static_cast<TrailRenderer*>(w.component));
        }
        if (target) {
            m_width = fullW, m_height = fullH, m_sx = fullSx, m_sy = fullSy;
            m_direct = direct;
            // Marks SDL as having drawn, so that the canvases' direct blits first flush the copy
            // made below.
            sdlDraws();
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, target, nullptr, nullptr);
        }
        if (blur) {
            sdlDraws();
            // Black at 110 of 255 darkens the world by about 43 percent. It blends because
            // clearNow left the renderer's draw mode at blending.
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 110);
            SDL_RenderFillRect(m_renderer, nullptr);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasItem& a, const CanvasItem& b) {
        if (a.world != b.world) return a.world;  // world-space canvases sit in the world, under the overlays
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    for (auto& c : canvases) {
        // canvasToOutput reads this flag for each point, so it is set before the canvas is drawn
        // and reset after the loop.
        m_worldCanvas = c.world;
        if (c.world && !m_camera) continue;
        drawCanvas(c.canvas);
    }
    m_worldCanvas = false;
    drawGui();
    // The order of the two matters little to what is seen: blitSized clears before it queues, so a
    // clear still pending here means that nothing was drawn, and it cannot wipe out a picture.
    flushBlits();
    clearNow();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Pruned only after flushBlits, because queued blits point into the cache. Going over the
    // budget prunes at once; otherwise every 30th frame is enough.
    if (m_frame % 30 == 0 || m_sized.bytes() > m_sized.budget()) m_sized.prune(m_frame, kSizedMaxAge);
    if (m_frame % 30 == 0) {
        m_text.prune(m_frame, kTextMaxAge);
        for (auto it = m_uploads.begin(); it != m_uploads.end();) {
            // The weak owner shows that the texture is gone. The copies are freed after the flush,
            // since art being built may still read an upload's surface.
            if (it->second.owner.expired()) {
                SDL_DestroyTexture(it->second.texture);
                SDL_FreeSurface(it->second.surface);
                it = m_uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Without a surface the result is an empty reference. With the software renderer no SDL texture is
// made here, as direct drawing needs just the surface; textureOf makes one later if SDL has to
// draw the art.
SdlRenderer::TextureRef SdlRenderer::textureForArt(const SpriteArt* art) {
    TextureRef ref;
    if (!art || !art->surface) return ref;
    ref.art = true;
    if (!m_software) {
        ref.texture = artTexture(art->id, art->surface);
        if (!ref.texture) return TextureRef{};
    } else if (auto it = m_artTextures.find(art->id); it != m_artTextures.end()) {
        ref.texture = it->second;
    }
    ref.surface = art->surface;
    ref.id = art->id;
    ref.w = art->size.x;
    ref.h = art->size.y;
    std::copy(std::begin(art->border), std::end(art->border), ref.border);
    return ref;
}

// A texture that could not be created is stored as null as well, so the attempt is not repeated
// for each quad.
SDL_Texture* SdlRenderer::artTexture(uint64_t id, SDL_Surface* surface) {
    auto it = m_artTextures.find(id);
    if (it == m_artTextures.end()) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        it = m_artTextures.emplace(id, t).first;
    }
    return it->second;
}

// Makes the texture that textureForArt put off. The software renderer needs it for a blurred world
// or a radial fill, for example.
SDL_Texture* SdlRenderer::textureOf(const TextureRef& t) {
    if (t.texture || !t.art || !t.surface) return t.texture;
    return artTexture(t.id, t.surface);
}

// A sprite without pixels of its own is looked up by name in the SpriteLibrary. One with a texture
// gets an upload, shared by the sprites over that texture, and its rectangle picks a part of it.
SdlRenderer::TextureRef SdlRenderer::textureFor(const Sprite* sprite) {
    TextureRef ref;
    if (!sprite) return ref;
    const auto& tex = sprite->texture();
    if (!tex) {
        ref = textureForArt(SpriteLibrary::instance().get(sprite->name()));
        ref.pivot = sprite->pivot();
        return ref;
    }
    // A sprite over pixels in memory (screenshots, generated sprites): uploaded when its version changes.
    Uploaded& up = m_uploads[tex.get()];
    // The map is keyed by address, and a new texture may be allocated where a dead one was.
    // Checking the owner as well as the version keeps it from getting the old one's pixels.
    if (up.owner.expired() || up.owner.lock() != tex || up.version != tex->version() || !up.texture) {
        if (up.texture) SDL_DestroyTexture(up.texture);
        if (up.surface) SDL_FreeSurface(up.surface);
        up.owner = tex;
        up.version = tex->version();
        up.id = nextUploadId();
        up.texture = nullptr;
        up.surface = newArgbSurface(tex->width(), tex->height());
        if (up.surface) {
            // Texture rows run from the bottom, the surface's from the top.
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
            const auto& px = tex->getPixels();
            for (int y = 0; y < tex->height(); ++y) {
                auto* row =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(up.surface->pixels) + y * up.surface->pitch);
                // Reads the rows from the last to the first: with a height of 4, surface row 0
                // comes from texture row 3.
                const Color* in = px.data() + static_cast<size_t>(tex->height() - 1 - y) * tex->width();
                for (int x = 0; x < tex->width(); ++x)
                    row[x] = packArgb(byte(in[x].r), byte(in[x].g), byte(in[x].b), byte(in[x].a));
            }
            up.texture = SDL_CreateTextureFromSurface(m_renderer, up.surface);
            if (up.texture) SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        }
    }
    ref.texture = up.texture;
    ref.surface = up.surface;
    ref.id = up.id;
    Rect r = sprite->rect();
    float tw = static_cast<float>(std::max(1, tex->width())), th = static_cast<float>(std::max(1, tex->height()));
    ref.w = r.width;
    ref.h = r.height;
    // Fractions of the texture: x = 16 and width = 32 in a texture 64 wide give 0.25 to 0.75.
    ref.u0 = r.x / tw;
    ref.u1 = (r.x + r.width) / tw;
    // The vertical axis is turned over: a rectangle with y = 0 and height 16 in a texture 64 high
    // gives v0 = 0.75 and v1 = 1, the lowest quarter.
    ref.v0 = 1.f - (r.y + r.height) / th;  // texture rows from the top, sprite rects from the bottom
    ref.v1 = 1.f - r.y / th;
    ref.pivot = sprite->pivot();
    return ref;
}

// Takes a box in output pixels. One that merely touches an edge counts as outside, as it covers no
// pixel there.
bool SdlRenderer::culled(float x0, float y0, float x1, float y1) const {
    if (x1 <= 0 || y1 <= 0 || x0 >= m_width || y0 >= m_height) return true;
    return m_clip.active && (x1 <= m_clip.x0 || y1 <= m_clip.y0 || x0 >= m_clip.x1 || y0 >= m_clip.y1);
}

// Corners come as lower left, upper left, upper right, lower right; (u0, v0) belongs to the upper
// left and (u1, v1) to the lower right. bakeColour puts the colour into the cached picture, which
// suits steady colours; without it the colour is applied at each blit and one picture serves them
// all.
void SdlRenderer::quad(const TextureRef& t, const Vector2 p[4], float u0, float v0, float u1, float v1, Color c,
                       bool bakeColour) {
    if (toSdl(c).a == 0) return;
    // Off the output or outside the mask: nothing reaches SDL (nor the art cache).
    float bx0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), bx1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float by0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), by1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    if (culled(bx0, by0, bx1, by1)) return;
    // While warming, a quad that would go to SDL is dropped, since it would really be drawn.
    if (m_warming) {
        if (m_direct && t.surface) quadSoftware(t, p, u0, v0, u1, v1, c, bakeColour);
        return;
    }
    // Art whose texture could not be made is left out. A null texture that does not stand for art
    // is a plain colour fill, as for an image without a sprite.
    if (m_direct && t.surface) quadSoftware(t, p, u0, v0, u1, v1, c, bakeColour);
    else if (SDL_Texture* tex = textureOf(t); tex || !t.art)
        quadHardware(tex, p, u0, v0, u1, v1, c);
}

// Queues a cached picture instead of drawing it. (ax, ay) is the top left corner, or the centre
// when centred is set; a turned picture's size is not known before it is built, so flushBlits
// works out the final position.
void SdlRenderer::blitSized(const SizedArtKey& key, SDL_Surface* source, float ax, float ay, bool centred, Color mod) {
    bool fresh = false;
    if (m_warming) {
        SizedArtCache::Entry& e = m_sized.reserve(key, m_frame, fresh);
        if (fresh) queueArt(e, key, source);
        return;
    }
    // The clear has to lie under the first blit, so it is issued before anything is queued.
    clearNow();
    // The queue keeps the entry's address until the flush, so entries must not move or be pruned
    // while later ones are reserved.
    SizedArtCache::Entry& e = m_sized.reserve(key, m_frame, fresh);
    if (fresh) queueArt(e, key, source);  // an entry that builds to nothing is dropped at the flush
    // SDL's batched draws are run now, because the blits write to the pixels behind its back. The
    // flag then stays off for the blits that follow, until SDL draws again.
    if (m_sdlPending) {
        SDL_RenderFlush(m_renderer);
        m_sdlPending = false;
    }
    // The clip is copied into the blit, since the mask may have changed by the time the queue is
    // flushed. A mask from 10.3 to 20.2 covers pixels 10 up to, but not including, 21.
    int clip[4] = {0, 0, m_width, m_height};
    if (m_clip.active) {
        // The mask as SDL is given it: outward to whole pixels.
        clip[0] = static_cast<int>(std::floor(m_clip.x0));
        clip[1] = static_cast<int>(std::floor(m_clip.y0));
        clip[2] = static_cast<int>(std::ceil(m_clip.x1));
        clip[3] = static_cast<int>(std::ceil(m_clip.y1));
    }
    m_blits.push_back({&e, ax, ay, centred, {clip[0], clip[1], clip[2], clip[3]}, packRgba(toSdl(mod))});
}

// Some keys build from a base that other keys can share. makeBase tells buildArt whether this
// request has to resample the base or can copy it. The request that makes a base is queued ahead
// of those that merely use it, and the single-threaded build relies on that order.
void SdlRenderer::queueArt(SizedArtCache::Entry& e, const SizedArtKey& key, SDL_Surface* source) {
    PendingArt p{&e, key, source};
    if (SizedArtCache::keepsBase(key)) p.base = &m_sized.reserveBase(key, m_frame, p.makeBase);
    m_pendingArt.push_back(p);
}

// Booked after building, when the sizes are known, and kept out of buildArt because that may run
// on the warming thread. A base is booked once, with the request that made it.
void SdlRenderer::accountArt(const std::vector<PendingArt>& built) {
    for (const PendingArt& p : built) {
        m_sized.account(*p.entry);
        if (p.makeBase) m_sized.account(*p.base);
    }
}

void SdlRenderer::buildPendingArt() {
    if (m_pendingArt.empty()) return;
    buildArt(m_pendingArt);
    accountArt(m_pendingArt);
    m_pendingArt.clear();
}

// Fills the reserved entries, either one by one or spread over the workers. It leaves the cache's
// books alone, so the caller has to follow with accountArt once it is done.
void SdlRenderer::buildArt(std::vector<PendingArt>& pending) {
    if (pending.empty()) return;
    // An estimate of the work in pixels: a 200 x 100 picture counts 20,000, and 80,000 when it is
    // turned.
    int64_t cost = 0;
    bool shareable = true;
    for (const PendingArt& p : pending) {
        // A turned picture's box is up to twice its area, and each of its pixels costs about two resampled ones.
        cost += static_cast<int64_t>(p.key.w) * p.key.h * (SizedArtCache::turned(p.key) ? 4 : 1);
        // Another format is converted through SDL's blitter, which writes to its source: not from two threads.
        shareable = shareable && p.source && p.source->format->format == SDL_PIXELFORMAT_ARGB8888;
    }
    const int count = static_cast<int>(pending.size());
    // A little work, or a source that cannot be read from several threads, is done in order on the
    // calling thread.
    if (!shareable || cost < kParallelArea) {
        for (PendingArt& p : pending) {
            if (!p.base) {
                SizedArtCache::fill(*p.entry, p.key, p.source);
                continue;
            }
            // The base keeps the resampled pixels, and finish works on a copy of them, so the next
            // request for the same base can start from it.
            if (p.makeBase) {
                p.base->surface = SizedArtCache::prepare(p.key, p.source);
                SizedArtCache::resampleRows(p.base->surface, p.key, p.source, 0, p.key.h);
            }
            SizedArtCache::take(*p.entry, SizedArtCache::finish(SizedArtCache::copyOf(p.base->surface), p.key));
        }
        return;
    }
    // The first frame of a scene draws hundreds of new sizes, some of them screen-wide strips, some turned:
    // the workers make the pictures' surfaces, share out bands of rows of every picture, colour them and make
    // the turns one each, share out bands of the turned rows, then take the pictures one each.
    if (!m_bands) m_bands = std::make_unique<BandPool>(BandPool::defaultWorkers());
    constexpr int kRows = 48;
    struct Part {
        int art, r0, r1;
    };
    // Cuts a picture into row ranges, the last one shorter: 100 rows in steps of 48 give 0 to 48,
    // 48 to 96 and 96 to 100.
    auto bands = [](int art, int rows, int step, std::vector<Part>& parts) {
        for (int r = 0; r < rows; r += step) parts.push_back({art, r, std::min(rows, r + step)});
    };
    // What each picture resamples into: its own surface, or the base it makes (none when its base is made).
    std::vector<SDL_Surface*> surfaces(pending.size(), nullptr);
    auto resampled = [&](int i) -> SDL_Surface* {
        const PendingArt& p = pending[static_cast<size_t>(i)];
        return p.base ? (p.makeBase ? p.base->surface : nullptr) : surfaces[static_cast<size_t>(i)];
    };
    // The steps below are separate runs because each needs the one before it finished for all
    // pictures: surfaces, rows, colours and turns, turned rows, handing over. Within a run a job
    // writes to its own slot or its own rows, so no locking is needed.
    m_bands->run(count, [&](int i) {
        PendingArt& p = pending[static_cast<size_t>(i)];
        if (!p.base) surfaces[static_cast<size_t>(i)] = SizedArtCache::prepare(p.key, p.source);
        else if (p.makeBase) p.base->surface = SizedArtCache::prepare(p.key, p.source);
    });
    std::vector<Part> parts;
    for (int i = 0; i < count; ++i) {
        const SizedArtKey& key = pending[static_cast<size_t>(i)].key;
        // A picture whose base already exists adds no parts. A sliced one is a single part, as its
        // step is its whole height.
        if (resampled(i)) bands(i, key.h, (key.flags & SizedArtKey::Sliced) ? key.h : kRows, parts);
    }
    m_bands->run(static_cast<int>(parts.size()), [&](int j) {
        const Part& part = parts[static_cast<size_t>(j)];
        const PendingArt& p = pending[static_cast<size_t>(part.art)];
        SizedArtCache::resampleRows(resampled(part.art), p.key, p.source, part.r0, part.r1);
    });
    std::vector<std::unique_ptr<SurfaceTurn>> turns(pending.size());
    m_bands->run(count, [&](int i) {
        const PendingArt& p = pending[static_cast<size_t>(i)];
        const SizedArtKey& key = p.key;
        SDL_Surface*& s = surfaces[static_cast<size_t>(i)];
        // A picture on a base starts from its own copy, so that colouring it leaves the base as it
        // was.
        if (p.base) s = SizedArtCache::copyOf(p.base->surface);  // every base is resampled by now
        SizedArtCache::colour(s, key);
        if (s && SizedArtCache::turned(key)) {
            turns[static_cast<size_t>(i)] = std::make_unique<SurfaceTurn>(s, SizedArtCache::angle(key));
            SDL_FreeSurface(s);
            // Null from here on: the last run takes this picture from its turn instead.
            s = nullptr;
        }
    });
    parts.clear();
    // A turned picture has another height than its key, so the bands are cut anew from the turn's
    // height.
    for (int i = 0; i < count; ++i)
        if (turns[static_cast<size_t>(i)]) bands(i, turns[static_cast<size_t>(i)]->height(), kRows, parts);
    m_bands->run(static_cast<int>(parts.size()), [&](int j) {
        const Part& part = parts[static_cast<size_t>(j)];
        turns[static_cast<size_t>(part.art)]->turnRows(part.r0, part.r1);
    });
    m_bands->run(count, [&](int i) {
        SDL_Surface* s = turns[static_cast<size_t>(i)] ? turns[static_cast<size_t>(i)]->release()
                                                       : surfaces[static_cast<size_t>(i)];
        SizedArtCache::take(*pending[static_cast<size_t>(i)].entry, s);
    });
}

// Issues the clear that renderFrame put off, at most once a frame. It also sets the blend mode
// that later plain fills and the veil depend on, and marks SDL as having work in its queue.
void SdlRenderer::clearNow() {
    if (!m_clearPending) return;
    m_clearPending = false;
    SDL_SetRenderDrawColor(m_renderer, m_clear.r, m_clear.g, m_clear.b, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_sdlPending = true;
}

// To be called before each SDL draw: what was put off or queued earlier must reach the pixels
// first, or it would end up on top. The flag makes the next direct write flush SDL in turn.
void SdlRenderer::sdlDraws() {
    clearNow();
    flushBlits();
    m_sdlPending = true;
}

// Draws the queued blits in the order they were queued. No SDL draw is waiting while blits are:
// blitSized flushes SDL before it queues, and SDL draws come after sdlDraws.
void SdlRenderer::flushBlits() {
    // Sizes and pixels have to exist before the blits are placed, so new art is built first.
    buildPendingArt();
    if (m_blits.empty()) return;
    // Placed now that every entry has its size; those wholly outside their clip are dropped.
    size_t kept = 0;
    for (Blit& b : m_blits) {
        const SizedArtCache::Entry& e = *b.entry;
        if (e.pixels.empty()) continue;
        // A centred picture 31 wide at ax = 100 starts at 84.5, which rounds to 85.
        b.x = static_cast<int>(std::lround(b.centred ? b.ax - e.width * 0.5f : b.ax));
        b.y = static_cast<int>(std::lround(b.centred ? b.ay - e.height * 0.5f : b.ay));
        if (b.x >= b.clip[2] || b.y >= b.clip[3] || b.x + e.width <= b.clip[0] || b.y + e.height <= b.clip[1])
            continue;
        // Kept blits move forward over dropped ones, so their drawing order stays the same.
        m_blits[kept++] = b;
    }
    m_blits.resize(kept);
    if (m_blits.empty()) return;
    // Rows in bands that fit the processor's cache: every draw that crosses
    // a band is blended there, in drawing order, before the next band.
    constexpr int kBand = 32;
    int top = m_height, bottom = 0;
    for (const Blit& b : m_blits) {
        top = std::min(top, std::max(b.y, b.clip[1]));
        bottom = std::max(bottom, std::min(b.y + b.entry->height, b.clip[3]));
    }
    // A mask may begin above the output; rows above 0 do not exist.
    top = std::max(0, top);
    if (top >= bottom) {
        m_blits.clear();
        return;
    }
    // With top = 10, band 1 covers rows 42 to 73. A blit is clipped to the band, so two workers do
    // not write to the same row.
    auto drawBand = [this, top](int index) {
        const int band = top + index * kBand, end = band + kBand;
        for (const Blit& b : m_blits) {
            if (b.y >= end || b.y + b.entry->height <= band) continue;
            int clip[4] = {b.clip[0], std::max(b.clip[1], band), b.clip[2], std::min(b.clip[3], end)};
            SizedArtCache::blit(*b.entry, m_target, b.x, b.y, clip, b.rgba);
        }
    };
    // Rounded up, so that a last partial band is counted: 100 rows make 4 bands.
    const int bands = (bottom - top + kBand - 1) / kBand;
    // Small frames stay on this thread: waking the workers costs more than they save.
    int64_t area = 0;
    for (const Blit& b : m_blits) area += static_cast<int64_t>(b.entry->width) * b.entry->height;
    if (area < kParallelArea) {
        for (int i = 0; i < bands; ++i) drawBand(i);
    } else {
        if (!m_bands) m_bands = std::make_unique<BandPool>(BandPool::defaultWorkers());
        m_bands->run(bands, drawBand);
    }
    // The blits hold pointers into the cache, so none may stay behind for the pruning at the end
    // of the frame.
    m_blits.clear();
}

// Turns a quad into a cache key, which says what the picture looks like, and a position, which
// stays out of the key. Moving a sprite therefore reuses its picture, while a change of size,
// angle or baked colour makes another.
void SdlRenderer::quadSoftware(const TextureRef& t, const Vector2 p[4], float u0, float v0, float u1, float v1, Color c,
                               bool bakeColour) {
    const int tw = t.surface->w, th = t.surface->h;
    // The key holds the source rectangle with its edges in rising order; a reversed u or v range
    // is kept as a flip flag.
    bool flipH = u1 < u0, flipV = v1 < v0;
    float su0 = std::min(u0, u1), su1 = std::max(u0, u1), sv0 = std::min(v0, v1), sv1 = std::max(v0, v1);
    SizedArtKey key;
    key.source = t.id;
    // Edges are rounded, not the size: 0.25 to 0.75 of a surface 64 wide gives sx = 16 and sw =
    // 32. A source rectangle is at least one pixel on each side.
    key.sx = static_cast<int32_t>(std::lround(su0 * tw));
    key.sy = static_cast<int32_t>(std::lround(sv0 * th));
    key.sw = std::max<int32_t>(1, static_cast<int32_t>(std::lround(su1 * tw)) - key.sx);
    key.sh = std::max<int32_t>(1, static_cast<int32_t>(std::lround(sv1 * th)) - key.sy);
    Color mod = Color::white();
    // A baked colour is part of the key, so each colour gets a picture of its own. Otherwise the
    // colour travels with the blit and the key stays the same.
    if (bakeColour) key.rgba = packRgba(toSdl(c));
    else mod = c;
    const float eps = 0.01f;
    // Upright means that the left, right, top and bottom edges run along the axes in their own
    // roles. A quarter turn fails this test and is handled as turned.
    bool upright = std::fabs(p[0].x - p[1].x) < eps && std::fabs(p[2].x - p[3].x) < eps &&
                   std::fabs(p[0].y - p[3].y) < eps && std::fabs(p[1].y - p[2].y) < eps;
    if (upright) {
        // A negative scale puts the right edge left of the left one. That toggles the flag, so it
        // cancels a flip in the texture coordinates. Output y grows downwards, so the bottom edge
        // normally has the larger y.
        if (p[2].x < p[0].x) flipH = !flipH;
        if (p[0].y < p[1].y) flipV = !flipV;
        float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
        float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
        // Both edges are rounded, so neighbours sharing an edge meet without a gap: 10.4 to 20.6
        // starts at 10 and is 11 wide.
        long ix = std::lround(x0), iy = std::lround(y0);
        long w = std::lround(x1) - ix, h = std::lround(y1) - iy;
        // Drawn at the picture's own size (text runs): no resampling, only the position rounds.
        if (std::fabs(x1 - x0 - key.sw) < 0.5f && std::fabs(y1 - y0 - key.sh) < 0.5f) {
            w = key.sw;
            h = key.sh;
        }
        if (w <= 0 || h <= 0) return;
        key.w = static_cast<int32_t>(w);
        key.h = static_cast<int32_t>(h);
        key.flags = (flipH ? SizedArtKey::FlipH : 0) | (flipV ? SizedArtKey::FlipV : 0);
        // Art far wider than the output (a strip along a whole sea) is built in tiles, and only the tiles that
        // reach the output: the same pixels drawn, without building the rest on the first frame that shows it.
        constexpr long kTile = 1024;
        if (w > 2 * kTile) {
            long left = 0, right = m_width;
            if (m_clip.active) {
                left = static_cast<long>(std::floor(m_clip.x0));
                right = static_cast<long>(std::ceil(m_clip.x1));
            }
            // A strip 5000 wide at ix = -3000 in an output 1920 wide needs tiles 2 to 4: (0 +
            // 3000) / 1024 is 2 and (1919 + 3000) / 1024 is 4. The last tile has 5000 - 4096 = 904
            // columns.
            const long first = std::max(0L, (left - ix) / kTile);
            const long last = std::min((w - 1) / kTile, (right - 1 - ix) / kTile);
            // Integer division rounds towards zero, so a strip starting just right of the visible
            // range would still yield tile 0; the second condition stops that.
            for (long tile = first; tile <= last && right - 1 - ix >= 0; ++tile) {
                key.col0 = static_cast<int32_t>(tile * kTile);
                key.cols = static_cast<int32_t>(std::min(kTile, w - tile * kTile));
                blitSized(key, t.surface, static_cast<float>(ix + tile * kTile), static_cast<float>(iy), false, mod);
            }
            return;
        }
        blitSized(key, t.surface, static_cast<float>(ix), static_cast<float>(iy), false, mod);
        return;
    }
    // Turned: the picture's x axis runs ul -> ur, its y axis ul -> ll; a mirrored quad flips it.
    Vector2 ex = p[2] - p[1], ey = p[0] - p[1];
    // With y growing downwards, an unmirrored quad has a positive cross product. For a mirrored
    // one the x axis is reversed and the flip flag takes over, which leaves a pure rotation to
    // measure.
    if (ex.x * ey.y - ex.y * ey.x < 0) {
        flipH = !flipH;
        ex = Vector2{-ex.x, -ex.y};
    }
    long w = std::lround(ex.magnitude()), h = std::lround(ey.magnitude());
    if (w <= 0 || h <= 0) return;
    // Enough angle buckets that the corners land within half a pixel; a multiple of 4 keeps right angles exact.
    float radius = 0.5f * std::hypot(static_cast<float>(w), static_cast<float>(h));
    // A 30 x 40 picture has radius 25 and a circumference of about 157.1, hence 158 buckets,
    // rounded up to 160. A bucket is then 2.25 degrees, and rounding moves a corner by at most
    // about 0.49 pixels.
    int buckets = std::clamp(static_cast<int>(std::ceil(kTwoPi * radius)), 64, 4096);
    buckets = (buckets + 3) / 4 * 4;
    long b = std::lround(std::atan2(ex.y, ex.x) / kTwoPi * buckets);
    // Brings negative angles into range: bucket -40 of 160 becomes 120. Half a turn either way,
    // -80 or 80, ends up as the same key.
    b = ((b % buckets) + buckets) % buckets;
    key.w = static_cast<int32_t>(w);
    key.h = static_cast<int32_t>(h);
    key.angle = static_cast<int32_t>(b);
    // Bucket 0 is no turn, whatever the number of buckets, so the count is left out of the key.
    key.buckets = b ? buckets : 0;
    key.flags = (flipH ? SizedArtKey::FlipH : 0) | (flipV ? SizedArtKey::FlipV : 0);
    // The middle of the diagonal is where the turned picture's box is centred, however large that
    // box comes out.
    Vector2 centre = (p[0] + p[2]) * 0.5f;
    blitSized(key, t.surface, centre.x, centre.y, true, mod);
}

// Draws one quad through SDL, with a null texture meaning a plain fill. It serves outputs that
// cannot be written directly, the blurred world and quads without a surface.
void SdlRenderer::quadHardware(SDL_Texture* tex, const Vector2 p[4], float u0, float v0, float u1, float v1, Color c) {
    SDL_Color col = toSdl(c);
    if (col.a == 0) return;
    sdlDraws();
    // Upright rectangles (nearly everything) go through the blitter: it clips
    // far-away corners exactly and is the software renderer's fast path.
    const float eps = 0.01f;
    bool upright = std::fabs(p[0].x - p[1].x) < eps && std::fabs(p[2].x - p[3].x) < eps &&
                   std::fabs(p[0].y - p[3].y) < eps && std::fabs(p[1].y - p[2].y) < eps;
    if (upright) {
        float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
        float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        if (x1 < 0 || y1 < 0 || x0 > m_width || y0 > m_height) return;
        // Whole pixels: neighbouring patches (sliced images) share their rounded edge, no seam or overlap.
        x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
        // A sliver such as 10.1 to 10.4 rounds to nothing and is left out.
        if (x1 <= x0 || y1 <= y0) return;
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!tex) {
            SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(m_renderer, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Mirrored when the quad's corners run against the texture's axes.
        bool flipH = (u1 < u0) != (p[2].x < p[0].x);
        // Two reversals cancel out: a reversed v range on a quad that is itself upside down is
        // drawn unflipped.
        bool flipV = (v1 < v0) != (p[0].y < p[1].y);
        float su0 = std::min(u0, u1), su1 = std::max(u0, u1), sv0 = std::min(v0, v1), sv1 = std::max(v0, v1);
        SDL_Rect src{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(sv0 * th)), 0, 0};
        src.w = std::max(1, static_cast<int>(std::lround(su1 * tw)) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(sv1 * th)) - src.y);
        // SDL keeps the modulation with the texture, so it is set anew for each copy.
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        if (flip) SDL_RenderCopyExF(m_renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopyF(m_renderer, tex, &src, &dst);
        return;
    }
    if (tex) {
        // The vertices below carry the colour. Modulation left from an upright copy of the same
        // texture would be multiplied in as well, so it is reset to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // ll, ul, ur, lr with v growing downwards in the texture.
    SDL_Vertex v[4] = {
        {{p[0].x, p[0].y}, col, {u0, v1}},
        {{p[1].x, p[1].y}, col, {u0, v0}},
        {{p[2].x, p[2].y}, col, {u1, v0}},
        {{p[3].x, p[3].y}, col, {u1, v1}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, tex, v, 4, idx, 6);
}

// Sets the mask for both ways of drawing: m_clip is read by culling and the direct blits, SDL's
// clip rectangle by SDL's own draws.
void SdlRenderer::applyClip(const Clip& c) {
    m_clip = c;
    if (!c.active) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(c.x0)), y0 = static_cast<int>(std::floor(c.y0));
    int x1 = static_cast<int>(std::ceil(c.x1)), y1 = static_cast<int>(std::ceil(c.y1));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};  // an empty mask shows nothing
    SDL_RenderSetClipRect(m_renderer, &r);
}

// --- world -----------------------------------------------------------------

void SdlRenderer::drawSprite(SpriteRenderer* s) {
    // Builds the sprite's corners in local units around its pivot and draws them with its material
    // and light. Gradient and Water materials leave early with a two-colour fill.
    if (!s->sprite()) return;
    TextureRef t = textureFor(s->sprite().get());
    if (!drawable(t)) return;
    float w = t.w / SpriteLibrary::kPixelsPerUnit, h = t.h / SpriteLibrary::kPixelsPerUnit;
    // The pivot is a fraction of the size: 0.5 puts the quad from -w / 2 to w / 2 around the
    // entity's position.
    float x0 = -t.pivot.x * w, y0 = -t.pivot.y * h;
    Transform* tr = s->transform();
    // The corners are transformed one by one, so rotation and mirroring by the transform show in
    // their positions, which the quad functions then examine.
    Vector2 p[4] = {worldToOutput(tr->transformPoint({x0, y0, 0})), worldToOutput(tr->transformPoint({x0, y0 + h, 0})),
                    worldToOutput(tr->transformPoint({x0 + w, y0 + h, 0})),
                    worldToOutput(tr->transformPoint({x0 + w, y0, 0}))};
    Color tint = s->color();
    if (const Material* m = s->material().get()) {
        const std::string& shader = m->shaderName();
        if (shader == "Gradient" || shader == "Water") {
            // Only the quad's size comes from the art: the material's two colours fill it.
            const bool water = shader == "Water";
            Color top = tint * m->getColor(water ? "_WaterColorGradientStart" : "_Color2");
            Color bottom = tint * m->getColor(water ? "_WaterColorGradientEnd" : "_Color");
            SDL_Color cb = toSdl(bottom), ct = toSdl(top);
            SDL_Vertex v[4] = {{{p[0].x, p[0].y}, cb, {0, 0}},
                               {{p[1].x, p[1].y}, ct, {0, 0}},
                               {{p[2].x, p[2].y}, ct, {0, 0}},
                               {{p[3].x, p[3].y}, cb, {0, 0}}};
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            if (m_warming) return;  // no art to build
            // The direct fill takes upright quads on a directly written output. Anything else goes
            // to SDL's triangles, with the colours at the corners.
            if (!fillGradientDirect(p, cb, ct)) {
                sdlDraws();
                SDL_RenderGeometry(m_renderer, nullptr, v, 4, idx, 6);
            }
            ++m_stats.sprites;
            return;
        }
        if (shader == "LightRay") {
            tint = tint * m->getColor("_Color1");
        } else if (m->hasColor("_Color")) {
            tint = tint * m->getColor("_Color");
        }
        // The power scales the alpha alone and is held to 0 to 1, so it can fade the glow but not
        // strengthen it.
        if (shader == "Glow") tint.a *= std::clamp(m->getFloat("_Power"), 0.f, 1.f);
    }
    bool lit = false;
    if (s->lit())
        if (Light* light = Light::mainDirectional()) {
            Color lc = light->color() * light->intensity();
            // Light changes the colour but not the alpha. Values above 1 are possible here and are
            // cut off when toSdl converts them.
            tint = {tint.r * lc.r, tint.g * lc.g, tint.b * lc.b, tint.a};
            lit = true;
        }
    float u0 = t.u0, u1 = t.u1, v0 = t.v0, v1 = t.v1;
    // A flip is passed on as reversed texture coordinates; the quad functions turn the order back
    // into a flip flag.
    if (s->flipX()) std::swap(u0, u1);
    if (s->flipY()) std::swap(v0, v1);
    // The light's colour moves with the day: multiplied in as it is drawn, not baked into the cached
    // picture, which would then be built again every frame.
    quad(t, p, u0, v0, u1, v1, tint, !lit);
    ++m_stats.sprites;
}

// Returns true when the quad is dealt with, which includes one that is transparent or outside the
// output or the mask. False means that nothing was drawn and the caller has to use SDL.
bool SdlRenderer::fillGradientDirect(const Vector2 p[4], SDL_Color bottom, SDL_Color top) {
    // Upright quads only (skies and seas): SDL's triangle filler costs tens of milliseconds a frame for a
    // screen-sized one, a row fill a fraction of that. The colour runs from the bottom edge (p[0], p[3]) to
    // the top edge (p[1], p[2]), sampled at pixel centres as the filler does.
    const float eps = 0.01f;
    if (!m_direct) return false;
    if (std::fabs(p[0].x - p[1].x) >= eps || std::fabs(p[2].x - p[3].x) >= eps || std::fabs(p[0].y - p[3].y) >= eps ||
        std::fabs(p[1].y - p[2].y) >= eps)
        return false;
    if (bottom.a == 0 && top.a == 0) return true;
    float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    float y0 = std::min(p[0].y, p[1].y), y1 = std::max(p[0].y, p[1].y);
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(m_width), cy1 = static_cast<float>(m_height);
    if (m_clip.active) {
        cx0 = std::max(cx0, m_clip.x0), cy0 = std::max(cy0, m_clip.y0);
        cx1 = std::min(cx1, m_clip.x1), cy1 = std::min(cy1, m_clip.y1);
    }
    // Pixels whose centres fall inside.
    const int ix0 = static_cast<int>(std::ceil(std::max(x0, cx0) - 0.5f));
    // The range is half open: edges at 10.4 and 20.6 give pixels 10 to 20, whose centres 10.5 and
    // 20.5 lie inside. Two quads sharing an edge therefore neither overlap nor leave a gap.
    const int ix1 = static_cast<int>(std::ceil(std::min(x1, cx1) - 0.5f));
    const int iy0 = static_cast<int>(std::ceil(std::max(y0, cy0) - 0.5f));
    const int iy1 = static_cast<int>(std::ceil(std::min(y1, cy1) - 0.5f));
    if (ix0 >= ix1 || iy0 >= iy1 || y1 - y0 <= 0) return true;
    // A clear still pending also means that nothing has been drawn yet, so no earlier picture
    // depends on it.
    if (m_clearPending && bottom.a == 255 && top.a == 255 && ix0 == 0 && iy0 == 0 && ix1 == m_width && iy1 == m_height)
        m_clearPending = false;  // every pixel is written over
    clearNow();
    flushBlits();  // what was drawn before lies under the fill
    if (m_sdlPending) {
        SDL_RenderFlush(m_renderer);
        m_sdlPending = false;
    }
    // The span is signed, so an upside-down quad works too: with the top edge at 100 and the
    // bottom edge at 0, row 0 gives t = (0.5 - 100) / -100 = 0.995, nearly the bottom colour.
    const float topY = p[1].y, span = p[0].y - p[1].y;
    SDL_Surface* dst = m_target;
    // Fills rows r0 up to, but not including, r1. It may run on several workers at once, each with
    // its own rows, and the captured locals are read but not changed.
    auto fillRows = [&, dst](int r0, int r1) {
        for (int y = r0; y < r1; ++y) {
            float t = std::clamp((y + 0.5f - topY) / span, 0.f, 1.f);
            auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint32_t>(std::lround(a + (b - a) * t)); };
            const uint32_t r = mix(top.r, bottom.r), g = mix(top.g, bottom.g), b = mix(top.b, bottom.b);
            const uint32_t a = mix(top.a, bottom.a);
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
            if (a == 255) {
                // An opaque row needs no blending, so one colour is stored all along it.
                SizedArtCache::fillRow(row + ix0, ix1 - ix0, 0xFF000000u | (r << 16) | (g << 8) | b);
                continue;
            }
            if (a == 0) continue;
            // Red and blue, then alpha and green, two channels to a word: over = src * a + dst * (255 - a),
            // each sum at most 255 * 255, divided by 255 with rounding and no division (exact in that range).
            const uint32_t inv = 255 - a;
            const uint32_t srb = ((r * a) << 16) | (b * a), sag = ((a * 255) << 16) | (g * a);
            auto div255 = [](uint32_t v) {
                // At the top of the range: 65025 + 128 = 65153, whose high byte is 254; 65153 +
                // 254 = 65407, whose high byte is 255, exactly 65025 / 255.
                v += 0x00800080u;
                return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            };
            int x = ix0;
#ifdef __SSE2__
            // The same sums four pixels at a time, a channel to each 16-bit lane (at most 255 * 255 + 128).
            const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
            const __m128i kv = _mm_set1_epi16(static_cast<short>(inv));
            // The lanes follow a pixel's bytes in memory: blue, green, red, alpha. Alpha's source
            // term is a * 255, so the result is the source alpha plus what is left of the
            // destination's.
            const __m128i sv = _mm_setr_epi16(short(b * a), short(g * a), short(r * a), short(a * 255), short(b * a),
                                              short(g * a), short(r * a), short(a * 255));
            // Loads and stores are unaligned, because the fill may start at any pixel of the row.
            for (; x + 4 <= ix1; x += 4) {
                const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
                __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), kv), sv), half);
                __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), kv), sv), half);
                lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
                hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
            }
#endif
            // Takes the last pixels of the row, up to three after the vector loop, or all of them
            // without it. Both loops round alike, so no seam shows between them.
            for (; x < ix1; ++x) {
                const uint32_t d = row[x];
                const uint32_t rb = div255(srb + (d & 0x00FF00FFu) * inv);
                const uint32_t ag = div255(sag + ((d >> 8) & 0x00FF00FFu) * inv);
                row[x] = (ag << 8) | rb;
            }
        }
    };
    const int rows = iy1 - iy0;
    // As in flushBlits, a small area is filled on this thread; a larger one is shared out in bands
    // of 32 rows, the last one cut at iy1.
    if (static_cast<int64_t>(rows) * (ix1 - ix0) < kParallelArea) {
        fillRows(iy0, iy1);
    } else {
        constexpr int kBand = 32;
        if (!m_bands) m_bands = std::make_unique<BandPool>(BandPool::defaultWorkers());
        m_bands->run((rows + kBand - 1) / kBand,
                     [&](int i) { fillRows(iy0 + i * kBand, std::min(iy1, iy0 + (i + 1) * kBand)); });
    }
    return true;
}

// Width and colour are sampled by a point's index, not by its distance along the line: five points
// sit at 0, 0.25, 0.5, 0.75 and 1. Requiring two points also keeps n - 1 from being zero.
void SdlRenderer::drawLine(LineRenderer* l) {
    int n = l->positionCount();
    if (n < 2) return;
    Transform* tr = l->transform();
    std::vector<Vector2> pts(static_cast<size_t>(n));
    std::vector<float> widths(static_cast<size_t>(n));
    std::vector<Color> colors(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Vector3 p = l->getPosition(i);
        pts[static_cast<size_t>(i)] = worldToOutput(l->useWorldSpace() ? p : tr->transformPoint(p));
        float t = static_cast<float>(i) / (n - 1);
        widths[static_cast<size_t>(i)] = l->widthAt(t);
        colors[static_cast<size_t>(i)] = l->colorAt(t);
    }
    drawStrip(pts, widths, colors);
    ++m_stats.lines;
}

// Works as drawLine does, except that trail points are taken as world positions, without the
// entity's transform.
void SdlRenderer::drawTrail(TrailRenderer* tr) {
    const auto& points = tr->points();
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    std::vector<Vector2> pts(static_cast<size_t>(n));
    std::vector<float> widths(static_cast<size_t>(n));
    std::vector<Color> colors(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / (n - 1);
        pts[static_cast<size_t>(i)] = worldToOutput(points[static_cast<size_t>(i)].position);
        widths[static_cast<size_t>(i)] = tr->widthAt(t);
        colors[static_cast<size_t>(i)] = tr->colorAt(t);
    }
    drawStrip(pts, widths, colors);
    ++m_stats.lines;
}

// Draws a quad for each pair of neighbouring points, with width and colour running from one end to
// the other. With an orthographic size of 5 and an output 1080 high, one unit is 1080 / 10 = 108
// pixels. In a blurred world m_height is the small target's, so the widths shrink with it.
void SdlRenderer::drawStrip(const std::vector<Vector2>& pts, const std::vector<float>& widths,
                            const std::vector<Color>& colors) {
    // World widths in output pixels: the camera's vertical pixels per unit.
    float ppu = m_camera && m_camera->orthographic() && m_camera->orthographicSize() > 0
                    ? m_height / (2.f * m_camera->orthographicSize())
                    : SpriteLibrary::kPixelsPerUnit;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[i + 1];
        Vector2 d = (b - a).normalized();
        // Two equal points have no direction to build a width across, so the segment is left out.
        if (d == Vector2{}) continue;
        Vector2 nrm{-d.y, d.x};
        // Half widths on either side of the line, from a full width of at least one pixel, so a
        // distant or thin line does not vanish.
        float w0 = std::max(1.f, widths[i] * ppu) * 0.5f, w1 = std::max(1.f, widths[i + 1] * ppu) * 0.5f;
        SDL_Color c0 = toSdl(colors[i]), c1 = toSdl(colors[i + 1]);
        SDL_Vertex v[4] = {
            {{a.x + nrm.x * w0, a.y + nrm.y * w0}, c0, {0, 0}},
            {{a.x - nrm.x * w0, a.y - nrm.y * w0}, c0, {0, 0}},
            {{b.x - nrm.x * w1, b.y - nrm.y * w1}, c1, {0, 0}},
            {{b.x + nrm.x * w1, b.y + nrm.y * w1}, c1, {0, 0}},
        };
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        sdlDraws();
        SDL_RenderGeometry(m_renderer, nullptr, v, 4, idx, 6);
    }
}

// Draws each particle as a square around its world position. With no sprite name, a round dot
// stands in for the art.
void SdlRenderer::drawParticles(ParticleSystem* ps) {
    if (ps->particles().empty()) return;
    TextureRef t;
    if (!ps->spriteName().empty()) {
        t = textureForArt(SpriteLibrary::instance().get(ps->spriteName()));
    } else {
        // The dot is built once and kept, so its id stays the same and its cached sizes are found
        // again in later frames.
        if (!m_dotArt) {
            m_dotArt = std::make_unique<SpriteArt>(
                SpriteLibrary::instance().build("", R"({"shape":"circle","size":[32,32]})"));
        }
        t = textureForArt(m_dotArt.get());
    }
    for (const Particle& p : ps->particles()) {
        float h = p.size * 0.5f;
        Vector2 q[4] = {worldToOutput(p.position + Vector3{-h, -h, 0}), worldToOutput(p.position + Vector3{-h, h, 0}),
                        worldToOutput(p.position + Vector3{h, h, 0}), worldToOutput(p.position + Vector3{h, -h, 0})};
        // The colour is not baked in: particles of one size share a picture whatever their
        // colours, instead of filling the cache with one for each shade.
        quad(t, q, 0, 0, 1, 1, ps->colorOf(p), false);
    }
    ++m_stats.particles;
}

// Must be called while m_width and m_height are still the full output's: 1920 x 1080 gives 480 x
// 270. The texture is kept until that size changes, and null is returned if it cannot be created.
SDL_Texture* SdlRenderer::blurTarget() {
    const int w = std::max(1, m_width / 4), h = std::max(1, m_height / 4);
    if (m_blurTarget && m_blurW == w && m_blurH == h) return m_blurTarget;
    if (m_blurTarget) SDL_DestroyTexture(m_blurTarget);
    m_blurTarget = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m_blurW = w, m_blurH = h;
    if (m_blurTarget) {
        // Copying back replaces the output's pixels instead of blending with them; linear scaling
        // gives the stretched picture its softness.
        SDL_SetTextureBlendMode(m_blurTarget, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_blurTarget, SDL_ScaleModeLinear);
    }
    return m_blurTarget;
}

void SdlRenderer::drawSkeleton(Skeleton* k) {
    const auto& data = k->skeletonData();
    if (!data) return;
    Transform* tr = k->transform();
    const Color tint = k->color();
    // Slots are drawn in the order of the data, later ones over earlier ones. The skeleton is one
    // item in the world's sorting, so no other object comes between its slots.
    for (size_t i = 0; i < data->slots.size(); ++i) {
        const auto& slot = data->slots[i];
        if (slot.sprite.empty()) continue;
        TextureRef t = textureForArt(SpriteLibrary::instance().get(slot.sprite));
        if (!drawable(t)) continue;
        const Rect r = k->slotRect(i);
        Vector2 p[4] = {worldToOutput(tr->transformPoint({r.xMin(), r.yMin(), 0})),
                        worldToOutput(tr->transformPoint({r.xMin(), r.yMax(), 0})),
                        worldToOutput(tr->transformPoint({r.xMax(), r.yMax(), 0})),
                        worldToOutput(tr->transformPoint({r.xMax(), r.yMin(), 0}))};
        quad(t, p, 0, 0, 1, 1, slot.color * tint);
    }
    ++m_stats.skeletons;
}

// --- canvases --------------------------------------------------------------

void SdlRenderer::drawCanvas(ui::Canvas* canvas) {
    // Positions follow the current screen and layout before they are read.
    if (auto* rt = canvas->rootCanvas()->entity()->transformAs<ui::RectTransform>()) rt->syncTree();
    // Each canvas starts without a mask, so none is carried over from the canvas drawn before it.
    Clip none;
    applyClip(none);
    drawCanvasNode(canvas->entity(), canvas, none);
    ++m_stats.canvases;
}

// Draws an entity's own graphics, then its children over them. The clip comes by value: a mask
// narrows it for the subtree, while the caller's copy stays as it was.
void SdlRenderer::drawCanvasNode(Entity* e, ui::Canvas* batch, Clip clip) {
    if (e->isDestroyed() || !e->activeInHierarchy()) return;
    // A nested canvas with its own sorting has its own item from collect and is drawn at its own
    // place, so the walk stops here.
    if (auto* c = e->getComponent<ui::Canvas>(); c && c != batch && c->enabled() && c->overrideSorting()) return;
    auto* rt = e->transformAs<ui::RectTransform>();
    for (auto* g : e->getComponents<ui::Graphic>()) {
        if (!g->enabled()) continue;
        if (auto* img = dynamic_cast<ui::Image*>(g)) drawImage(img);
        else if (auto* txt = dynamic_cast<ui::Text*>(g)) drawText(txt);
    }
    // The mask is applied after the entity's own graphics, so it cuts the children but not the
    // entity itself.
    if (auto* m = e->getComponent<ui::RectMask2D>(); m && m->enabled() && rt) {
        Rect r = rt->rect();
        Vector2 a = canvasToOutput(rt->transformPoint({r.xMin(), r.yMin(), 0}));
        Vector2 b = canvasToOutput(rt->transformPoint({r.xMax(), r.yMax(), 0}));
        // Output y runs the other way from canvas y, so the corners are sorted into a rising box.
        // A nested mask is then reduced to what it shares with the outer one: 0 to 100 inside 50
        // to 200 leaves 50 to 100.
        Clip mine{true, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (clip.active) {
            mine.x0 = std::max(mine.x0, clip.x0);
            mine.y0 = std::max(mine.y0, clip.y0);
            mine.x1 = std::min(mine.x1, clip.x1);
            mine.y1 = std::min(mine.y1, clip.y1);
        }
        applyClip(mine);
        for (size_t i = 0; i < e->childCount(); ++i) drawCanvasNode(e->child(i), batch, mine);
        // Siblings drawn after this subtree need the outer mask back, in m_clip and in SDL alike.
        applyClip(clip);
        return;
    }
    for (size_t i = 0; i < e->childCount(); ++i) drawCanvasNode(e->child(i), batch, clip);
}

// Draws an image as filled, sliced or plain. Without a sprite t stays empty and the quads come out
// as plain colour.
void SdlRenderer::drawImage(ui::Image* img) {
    auto* rt = img->entity()->transformAs<ui::RectTransform>();
    if (!rt) return;
    Color color = img->drawColor();
    if (color.a <= 0.f) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    TextureRef t;
    if (img->sprite()) t = textureFor(img->sprite().get());
    auto map = [&](float x, float y) { return canvasToOutput(rt->transformPoint({x, y, 0})); };
    auto local = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        Vector2 p[4] = {map(x0, y0), map(x0, y1), map(x1, y1), map(x1, y0)};
        quad(t, p, u0, v0, u1, v1, color);
    };
    float U0 = t.u0, U1 = t.u1, V0 = t.v0, V1 = t.v1;
    ++m_stats.images;
    if (img->type() == ui::ImageType::Filled) {
        float f = img->fillAmount();
        if (f <= 0.f) return;
        switch (img->fillMethod()) {
            case ui::FillMethod::Horizontal:
                // The fill crops the picture instead of squeezing it: at 0.25, an image 200 wide
                // draws 50 units and uses the first quarter of the texture range.
                local(r.xMin(), r.yMin(), r.xMin() + r.width * f, r.yMax(), U0, V0, U0 + (U1 - U0) * f, V1);
                return;
            case ui::FillMethod::Vertical:
                // Fills from the bottom up. V1 is the picture's bottom edge, so the visible part
                // is measured back from it.
                local(r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * f, U0, V1 - (V1 - V0) * f, U1, V1);
                return;
            case ui::FillMethod::Radial360: {
                // A fan from the centre, from the top clockwise, over the filled angle.
                const int steps = std::max(2, static_cast<int>(std::ceil(64 * f)));
                Vector2 c = r.center();
                SDL_Color col = toSdl(color);
                std::vector<SDL_Vertex> v;
                std::vector<int> idx;
                // Takes the texture position from the point's place in the rectangle, so the
                // picture stays still while the fan opens over it.
                auto vert = [&](float x, float y) {
                    float u = U0 + (U1 - U0) * (x - r.xMin()) / r.width;
                    float vv = V1 - (V1 - V0) * (y - r.yMin()) / r.height;
                    Vector2 o = map(x, y);
                    v.push_back({{o.x, o.y}, col, {u, vv}});
                };
                vert(c.x, c.y);
                for (int i = 0; i <= steps; ++i) {
                    // Angle 0 points up and grows clockwise. At half fill, 32 steps of 5.625
                    // degrees each reach 180 degrees.
                    float a = 2.f * 3.14159265f * f * i / steps;
                    // Along the rectangle's edge, so the full fill covers it exactly.
                    float dx = std::sin(a), dy = std::cos(a);
                    // Stretches the direction until its longer part is 1, which puts the point on
                    // the edge: at 45 degrees both parts are 0.707, k is 1.414, and the point is
                    // the corner.
                    float k = 1.f / std::max(std::fabs(dx), std::fabs(dy));
                    vert(c.x + dx * k * r.width * 0.5f, c.y + dy * k * r.height * 0.5f);
                    if (i > 0) {
                        // Vertex 0 is the centre and rim point i is vertex i + 1, so this triangle
                        // joins the centre, the previous rim point and the new one.
                        idx.push_back(0);
                        idx.push_back(i);
                        idx.push_back(i + 1);
                    }
                }
                sdlDraws();
                SDL_RenderGeometry(m_renderer, textureOf(t), v.data(), static_cast<int>(v.size()), idx.data(),
                                   static_cast<int>(idx.size()));
                return;
            }
        }
    }
    // Slicing needs a picture with at least one border; an image marked as sliced without one is
    // simply stretched.
    bool sliced = img->type() == ui::ImageType::Sliced && drawable(t) &&
                  (t.border[0] > 0 || t.border[1] > 0 || t.border[2] > 0 || t.border[3] > 0);
    if (!sliced) {
        local(r.xMin(), r.yMin(), r.xMax(), r.yMax(), U0, V0, U1, V1);
        return;
    }
    // Nine patches: corners keep their size (one canvas unit per art pixel), edges stretch.
    float l = t.border[0], b = t.border[1], rr = t.border[2], tp = t.border[3];
    // Borders shrink when the rectangle is too small for them: a width of 30 with two borders of
    // 20 gives 30 / 40 = 0.75, so each becomes 15 and the middle column is empty.
    float kx = std::min(1.f, r.width / std::max(1e-3f, l + rr)), ky = std::min(1.f, r.height / std::max(1e-3f, b + tp));
    float xs[4] = {r.xMin(), r.xMin() + l * kx, r.xMax() - rr * kx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b * ky, r.yMax() - tp * ky, r.yMax()};
    float us[4] = {U0, U0 + (U1 - U0) * l / t.w, U1 - (U1 - U0) * rr / t.w, U1};
    float vs[4] = {V1, V1 - (V1 - V0) * b / t.h, V0 + (V1 - V0) * tp / t.h, V0};  // bottom to top
    // Composing the panel as one cached picture replaces up to nine separate blits. A false answer
    // falls through to the patches.
    if (m_direct && t.surface) {
        Vector2 corners[4] = {map(r.xMin(), r.yMin()), map(r.xMin(), r.yMax()), map(r.xMax(), r.yMax()),
                              map(r.xMax(), r.yMin())};
        if (slicedSoftware(t, corners, xs, ys, us, vs, color)) return;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                local(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]);
}

// Lays out the text's lines from the top and draws them run by run. Positions are in the
// rectangle's local units with y up, while the pictures of the runs are rasterised in output
// pixels, so their sizes are divided by scale on the way back.
void SdlRenderer::drawText(ui::Text* text) {
    auto* rt = text->entity()->transformAs<ui::RectTransform>();
    if (!rt || text->text().empty()) return;
    float groupAlpha = ui::CanvasGroup::effectiveAlpha(text->entity());
    if (groupAlpha <= 0.f) return;
    auto& fonts = FontLibrary::instance();
    const auto& chain = fonts.chain(text->font());
    if (chain.empty()) return;
    Rect r = rt->rect();
    auto map = [&](float x, float y) { return canvasToOutput(rt->transformPoint({x, y, 0})); };
    // Output pixels per local unit: glyphs are rasterised at the size they appear.
    Vector2 o0 = map(0, 0), o1 = map(1, 0);
    // Measured as the length of a mapped unit step, so a turned text gets the right scale too. At
    // 1.5, a run of size 20 is rasterised at 30 pixels.
    float scale = (o1 - o0).magnitude();
    if (scale <= 1e-4f) return;

    std::vector<ui::TextLine> lines = text->lines();
    float total = 0;
    for (auto& l : lines) total += l.height;
    ui::TextAnchor a = text->alignment();
    // The anchors are read as rows of three, top to bottom and left to right: value 4 gives row 1
    // and column 1, the centre.
    int row = static_cast<int>(a) / 3, col = static_cast<int>(a) % 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    const int baseFace = chain.front();
    for (auto& line : lines) {
        float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        int tallest = 0;
        for (auto& run : line.runs) tallest = std::max(tallest, run.size);
        // A line without a sized run still needs a baseline, so it takes the text's own size.
        if (tallest == 0) tallest = text->fontSize();
        // The baseline sits one ascent of the line's tallest size below the line's top.
        float baseline = top - static_cast<float>(fonts.ascent(baseFace, tallest));
        for (auto& run : line.runs) {
            int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            Color c = run.color;
            c.a *= groupAlpha;
            // rx follows the pictures actually drawn within the run, while x moves on by the width
            // from the layout, so rounding in one run does not push the next one along.
            float rx = x;
            for (auto& fr : fonts.split(text->font(), ui::decodeUtf8(run.text))) {
                // Passing m_frame marks the entry as used now, which is what its pruning age is
                // counted from.
                const TextCache::Entry& e = m_text.get(fr.face, px, fr.text, m_frame);
                if (!e.texture && !e.surface) continue;
                TextureRef run;
                run.texture = e.texture;
                run.surface = e.surface;
                run.id = e.id;
                float w = e.width / scale, h = e.height / scale;
                // Each face has its own ascent, so the top is worked out per face; the baseline is
                // what they share.
                float runTop = baseline + fonts.ascent(fr.face, px) / scale;
                Vector2 p[4] = {map(rx, runTop - h), map(rx, runTop), map(rx + w, runTop), map(rx + w, runTop - h)};
                // Colour glyphs keep their colours; only the alpha applies.
                quad(run, p, 0, 0, 1, 1, fonts.isBitmap(fr.face) ? Color{1, 1, 1, c.a} : c);
                rx += w;
            }
            x += run.width;
        }
        top -= line.height;
    }
    ++m_stats.texts;
}

// Describes a nine-patch panel as a single cache key with its cut lines. True means that the panel
// is dealt with, even if nothing of it is visible; false asks the caller to draw the patches.
bool SdlRenderer::slicedSoftware(const TextureRef& t, const Vector2 corners[4], const float xs[4], const float ys[4],
                                 const float us[4], const float vs[4], Color c) {
    // Only an upright, unmirrored panel is composed whole; anything else goes patch by patch.
    const float eps = 0.01f;
    bool upright = std::fabs(corners[0].x - corners[1].x) < eps && std::fabs(corners[2].x - corners[3].x) < eps &&
                   std::fabs(corners[0].y - corners[3].y) < eps && std::fabs(corners[1].y - corners[2].y) < eps;
    if (!upright || corners[2].x < corners[0].x || corners[1].y > corners[0].y) return false;
    if (toSdl(c).a == 0) return true;
    if (culled(corners[0].x, corners[1].y, corners[2].x, corners[0].y)) return true;
    // Output edges in whole pixels, as the patches would round them; rows from the top.
    const float left = corners[0].x, right = corners[2].x, top = corners[1].y, bottom = corners[0].y;
    const float width = xs[3] - xs[0], height = ys[3] - ys[0];
    long ox[4], oy[4];
    // With xs of 0, 15, 85 and 100 drawn from 10.4 to 210.4, the cuts fall at 10, 40, 180 and 210.
    // ys runs from bottom to top, so it is read backwards to get the rows from the top.
    for (int i = 0; i < 4; ++i) {
        ox[i] = std::lround(left + (right - left) * (xs[i] - xs[0]) / width);
        oy[i] = std::lround(top + (bottom - top) * (ys[3] - ys[3 - i]) / height);
    }
    long w = ox[3] - ox[0], h = oy[3] - oy[0];
    if (w <= 0 || h <= 0) return true;
    const int tw = t.surface->w, th = t.surface->h;
    long sx[4], sy[4];
    for (int i = 0; i < 4; ++i) {
        sx[i] = std::lround(us[i] * tw);
        sy[i] = std::lround(vs[3 - i] * th);  // vs run bottom to top, rows top to bottom
    }
    // An empty or reversed source range has nothing to compose.
    if (sx[3] <= sx[0] || sy[3] <= sy[0]) return true;
    SizedArtKey key;
    key.source = t.id;
    key.sx = static_cast<int32_t>(sx[0]);
    key.sy = static_cast<int32_t>(sy[0]);
    key.sw = static_cast<int32_t>(sx[3] - sx[0]);
    key.sh = static_cast<int32_t>(sy[3] - sy[0]);
    key.w = static_cast<int32_t>(w);
    key.h = static_cast<int32_t>(h);
    key.flags = SizedArtKey::Sliced;
    key.rgba = packRgba(toSdl(c));
    // The two inner cuts on each axis. The source cuts count from the surface's edge, the output
    // cuts from the panel's own, so the panel can move without changing its key: the cuts above
    // become 30 and 170.
    for (int i = 0; i < 2; ++i) {
        key.srcX[i] = static_cast<int32_t>(sx[i + 1]);
        key.srcY[i] = static_cast<int32_t>(sy[i + 1]);
        key.outX[i] = static_cast<int32_t>(ox[i + 1] - ox[0]);
        key.outY[i] = static_cast<int32_t>(oy[i + 1] - oy[0]);
    }
    // The colour is already in the key and built into the picture, so the blit itself is neutral.
    blitSized(key, t.surface, static_cast<float>(ox[0]), static_cast<float>(oy[0]), false, Color::white());
    return true;
}

}  // namespace engine::sdl
