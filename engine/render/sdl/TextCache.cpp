/*
 * Finds text runs by a string key, rasterising and uploading a run on its first request. get()
 * stamps the entry with the caller's frame number and prune() measures age against that stamp, so
 * both need the same counter.
 */
#include "engine/render/sdl/TextCache.h"

#include <SDL.h>

#include <atomic>

#include "engine/render/sdl/FontLibrary.h"
#include "engine/ui/FontMetrics.h"

namespace engine::sdl {
namespace {
uint64_t nextRunId() {
    // Far from the art ids so the two never meet in the sized-art cache.
    static std::atomic<uint64_t> id{uint64_t{1} << 62};
    return id++;
}
}  // namespace

// Must run while the renderer still lives, since SDL destroys a renderer's textures with it.
TextCache::~TextCache() { clear(); }

void TextCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e.texture = nullptr;
    e.surface = nullptr;
}

void TextCache::clear() {
    for (auto& [k, e] : m_entries) release(e);
    m_entries.clear();
}

// The reference survives later insertions, but not the entry's removal by prune() or clear().
const TextCache::Entry& TextCache::get(int face, int px, const std::u32string& text, uint64_t frame) {
    std::string key = std::to_string(face) + '/' + std::to_string(px) + '/' + ui::encodeUtf8(text);
    auto [it, fresh] = m_entries.try_emplace(std::move(key));
    Entry& e = it->second;
    e.lastUsed = frame;
    if (!fresh) return e;
    ++m_rasterCount;
    e.id = nextRunId();
    // A null result leaves width 0 in the map, so the run isn't tried again until its entry goes.
    if (SDL_Surface* s = FontLibrary::instance().renderRun(face, px, text)) {
        e.width = s->w;
        e.height = s->h;
        e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
        if (m_keepSurfaces) e.surface = s;
        else SDL_FreeSurface(s);
    }
    return e;
}

void TextCache::prune(uint64_t frame, uint64_t maxAge) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // With maxAge 60, an entry last used at frame 100 stays at 160 and goes at 161.
        if (frame - it->second.lastUsed > maxAge) {
            release(it->second);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
