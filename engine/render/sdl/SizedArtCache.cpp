#include "engine/render/sdl/SizedArtCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/sdl/SurfaceOps.h"

namespace engine::sdl {

// Compared and hashed as bytes: the members leave no padding.
static_assert(sizeof(SizedArtKey) == 8 + 18 * 4, "SizedArtKey must have no padding");

bool SizedArtKey::operator==(const SizedArtKey& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }

size_t SizedArtKeyHash::operator()(const SizedArtKey& k) const {
    // FNV-1a over the key's bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(&k);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(k); ++i) h = (h ^ p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
}

SizedArtCache::~SizedArtCache() { clear(); }

void SizedArtCache::clear() {
    for (auto& [k, e] : m_entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_entries.clear();
    m_bytes = 0;
}

SDL_Surface* SizedArtCache::build(const SizedArtKey& key, SDL_Surface* source) {
    if (!source || key.w <= 0 || key.h <= 0 || key.sw <= 0 || key.sh <= 0) return nullptr;
    SDL_Surface* s = newArgbSurface(key.w, key.h);
    if (!s) return nullptr;
    if (key.flags & SizedArtKey::Sliced) {
        // Corners at their output size, edges and middle stretched between them.
        const int sx[4] = {key.sx, key.srcX[0], key.srcX[1], key.sx + key.sw};
        const int sy[4] = {key.sy, key.srcY[0], key.srcY[1], key.sy + key.sh};
        const int ox[4] = {0, key.outX[0], key.outX[1], key.w};
        const int oy[4] = {0, key.outY[0], key.outY[1], key.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (ox[i + 1] > ox[i] && oy[j + 1] > oy[j] && sx[i + 1] > sx[i] && sy[j + 1] > sy[j])
                    resampleInto(s, ox[i], oy[j], ox[i + 1] - ox[i], oy[j + 1] - oy[j], source, sx[i], sy[j],
                                 sx[i + 1] - sx[i], sy[j + 1] - sy[j]);
    } else {
        resampleInto(s, 0, 0, key.w, key.h, source, key.sx, key.sy, key.sw, key.sh);
    }
    flipSurface(s, key.flags & SizedArtKey::FlipH, key.flags & SizedArtKey::FlipV);
    modulateSurface(s, static_cast<uint8_t>(key.rgba >> 24), static_cast<uint8_t>(key.rgba >> 16),
                    static_cast<uint8_t>(key.rgba >> 8), static_cast<uint8_t>(key.rgba));
    if (key.angle != 0 && key.buckets > 0) {
        SDL_Surface* turned = rotateSurface(s, 6.28318530718f * static_cast<float>(key.angle) / key.buckets);
        SDL_FreeSurface(s);
        s = turned;
    }
    return s;
}

const SizedArtCache::Entry& SizedArtCache::get(const SizedArtKey& key, SDL_Surface* source, uint64_t frame) {
    auto [it, fresh] = m_entries.try_emplace(key);
    Entry& e = it->second;
    e.lastUsed = frame;
    if (!fresh) return e;
    ++m_builds;
    if (SDL_Surface* s = build(key, source)) {
        e.texture = SDL_CreateTextureFromSurface(m_renderer, s);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = s->w;
        e.height = s->h;
        e.bytes = static_cast<size_t>(s->w) * s->h * 4;
        m_bytes += e.bytes;
        SDL_FreeSurface(s);
    }
    return e;
}

void SizedArtCache::prune(uint64_t frame, uint64_t maxAge) {
    auto drop = [&](auto it) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        m_bytes -= it->second.bytes;
        return m_entries.erase(it);
    };
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = frame - it->second.lastUsed > maxAge ? drop(it) : std::next(it);
    if (m_bytes <= m_budget) return;
    std::vector<std::pair<uint64_t, SizedArtKey>> byAge;
    byAge.reserve(m_entries.size());
    for (auto& [k, e] : m_entries)
        if (e.lastUsed < frame) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [age, k] : byAge) {
        if (m_bytes <= m_budget) break;
        drop(m_entries.find(k));
    }
}

}  // namespace engine::sdl
