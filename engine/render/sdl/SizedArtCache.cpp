/*
 * Resamples pictures to the exact size they are drawn at, flips, tints and turns them, keeps the
 * results as premultiplied pixels and blends them onto 32-bit surfaces. A lookup reserves an entry
 * by key; on a miss the picture is built, converted by take() and accounted for, and blit() then
 * draws it. The same steps can be called one by one, so a caller may reserve first and build
 * later. Bases are a second store of untinted, unturned pictures that several keys can share. Both
 * stores count against one byte budget, which prune() enforces by age.
 */
#include "engine/render/sdl/SizedArtCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/sdl/SurfaceOps.h"

namespace engine::sdl {

#ifdef __SSE2__
namespace {
// Each 16-bit lane's v / 255, for v up to 255 * 255 + 128: rounded when v already holds the + 128 of a blend's
// rounding, exact without a division.
inline __m128i div255(__m128i v) { return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8); }
// The same rounded down, for v up to 65534.
inline __m128i div255Down(__m128i v) {
    // The sum has to fit 16 bits: the largest value take() passes is 255 * 255 + 127 = 65152,
    // which gives 65152 + 1 + 254 = 65407 and comes back as 255.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}
}  // namespace
#endif

// Compared and hashed as bytes: the members leave no padding.
static_assert(sizeof(SizedArtKey) == 8 + 20 * 4, "SizedArtKey must have no padding");

// Every field counts, even one the picture makes no use of, so a key's unused fields need the same
// values each time or one picture is built and kept twice.
bool SizedArtKey::operator==(const SizedArtKey& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }

size_t SizedArtKeyHash::operator()(const SizedArtKey& k) const {
    // FNV-1a over the key's bytes.
    const auto* p = reinterpret_cast<const unsigned char*>(&k);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(k); ++i) h = (h ^ p[i]) * 1099511628211ull;
    return static_cast<size_t>(h);
}

SizedArtCache::~SizedArtCache() { clear(); }

// A base that was reserved but has no picture yet counts as 0. The pitch is used rather than the
// width, so padding at the end of rows is counted too.
size_t SizedArtCache::Base::bytes() const { return surface ? static_cast<size_t>(surface->pitch) * surface->h : 0; }

// Entries free their own pixels, but a base holds a raw SDL surface that must be freed by hand
// before its record goes. References handed out by reserve(), reserveBase() and get() are dead
// after this.
void SizedArtCache::clear() {
    m_entries.clear();
    for (auto& [k, b] : m_bases) SDL_FreeSurface(b.surface);
    m_bases.clear();
    m_bytes = 0;
}

// Keys that differ just in colour or angle fall together here: a red one at angle 3 of 16 and a
// white upright one both look up white at 0 of 0. The flip flags stay in the key, so mirrored art
// has a base of its own. When fresh comes back true the surface is still to be made by the caller.
SizedArtCache::Base& SizedArtCache::reserveBase(const SizedArtKey& key, uint64_t frame, bool& fresh) {
    SizedArtKey plain = key;
    plain.rgba = 0xFFFFFFFFu;
    plain.angle = plain.buckets = 0;
    auto [it, added] = m_bases.try_emplace(plain);
    it->second.lastUsed = frame;
    fresh = added;
    if (added) ++m_baseBuilds;
    return it->second;
}

// finish() changes the surface it is given and may free it, so a picture that has to survive needs
// a copy. Rows are copied one at a time because the two pitches may differ; the source must have
// four bytes a pixel.
SDL_Surface* SizedArtCache::copyOf(const SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = newArgbSurface(s->w, s->h);
    if (!c) return nullptr;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<uint8_t*>(c->pixels) + y * c->pitch, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    return c;
}

// A tile gets a surface of its own columns but the full height: w 1000 with cols 256 allocates 256
// pixels across. Null means there is nothing to build, and the later steps pass that null along.
SDL_Surface* SizedArtCache::prepare(const SizedArtKey& key, SDL_Surface* source) {
    if (!source || key.w <= 0 || key.h <= 0 || key.sw <= 0 || key.sh <= 0) return nullptr;
    return newArgbSurface(key.cols > 0 ? key.cols : key.w, key.h);
}

// Fills output rows from r0 up to r1, so one surface can be filled by several calls with different
// ranges. One of the ranges has to start at 0, since that call does all the work for a sliced
// picture.
void SizedArtCache::resampleRows(SDL_Surface* s, const SizedArtKey& key, SDL_Surface* source, int r0, int r1) {
    if (!s) return;
    if (key.flags & SizedArtKey::Sliced) {
        if (r0 > 0) return;  // composed whole by the first part
        // Corners at their output size, edges and middle stretched between them.
        const int sx[4] = {key.sx, key.srcX[0], key.srcX[1], key.sx + key.sw};
        const int sy[4] = {key.sy, key.srcY[0], key.srcY[1], key.sy + key.sh};
        const int ox[4] = {0, key.outX[0], key.outX[1], key.w};
        const int oy[4] = {0, key.outY[0], key.outY[1], key.h};
        // A slice with no source pixels between its borders (a bar whose borders meet) stretches the row or
        // column where they meet.
        auto span = [](const int* e, int i, int lo, int hi, int& from, int& len) {
            // With edges 0, 10, 10, 20 the middle slice is empty; it starts at 10 and its length
            // is raised to 1, so column 10 is stretched. Borders that meet at 20 are pulled back
            // to column 19, the last one there is.
            from = std::clamp(e[i], lo, hi - 1);
            len = std::max(1, std::min(e[i + 1], hi) - from);
        };
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (ox[i + 1] <= ox[i] || oy[j + 1] <= oy[j]) continue;
                int fx, fw, fy, fh;
                span(sx, i, sx[0], sx[3], fx, fw);
                span(sy, j, sy[0], sy[3], fy, fh);
                resampleInto(s, ox[i], oy[j], ox[i + 1] - ox[i], oy[j + 1] - oy[j], source, fx, fy, fw, fh);
            }
    } else {
        // A tile: its columns of the whole picture, before the mirroring (which finish() applies to the tile).
        const int from = key.cols <= 0 ? 0 : (key.flags & SizedArtKey::FlipH) ? key.w - key.col0 - key.cols : key.col0;
        // The whole picture is placed so that the wanted columns land at 0. With w 100, col0 20,
        // cols 30 and a horizontal flip, from is 50: the tile holds columns 50 to 79, and
        // mirroring it later puts 79 first, which is column 20 of the mirrored picture.
        resampleRowsInto(s, -from, 0, key.w, key.h, source, key.sx, key.sy, key.sw, key.sh, r0, r1);
    }
}

void SizedArtCache::colour(SDL_Surface* s, const SizedArtKey& key) {
    if (!s) return;
    flipSurface(s, key.flags & SizedArtKey::FlipH, key.flags & SizedArtKey::FlipV);
    // The key packs red in the top byte and alpha in the lowest, unlike the pixels, which have
    // alpha on top.
    modulateSurface(s, static_cast<uint8_t>(key.rgba >> 24), static_cast<uint8_t>(key.rgba >> 16),
                    static_cast<uint8_t>(key.rgba >> 8), static_cast<uint8_t>(key.rgba));
}

float SizedArtCache::angle(const SizedArtKey& key) {
    return key.buckets > 0 ? 6.28318530718f * static_cast<float>(key.angle) / key.buckets : 0.f;
}

// Takes over the surface: after a turn the old one is freed and another returned, so the caller
// must go on with the result. The flip comes before the turn, because mirroring a turned picture
// would reverse the direction of the turn.
SDL_Surface* SizedArtCache::finish(SDL_Surface* s, const SizedArtKey& key) {
    if (!s) return nullptr;
    colour(s, key);
    if (turned(key)) {
        SDL_Surface* t = rotateSurface(s, angle(key));
        SDL_FreeSurface(s);
        s = t;
    }
    return s;
}

SDL_Surface* SizedArtCache::build(const SizedArtKey& key, SDL_Surface* source) {
    SDL_Surface* s = prepare(key, source);
    if (!s) return nullptr;
    resampleRows(s, key, source, 0, key.h);
    return finish(s, key);
}

// The entry exists from here on, before it has pixels. Fresh is true just for the call that
// creates it, and that caller has to fill it; later calls find the same entry, built or not.
// Stamping the frame keeps it from being dropped for the budget during this frame.
SizedArtCache::Entry& SizedArtCache::reserve(const SizedArtKey& key, uint64_t frame, bool& fresh) {
    auto [it, added] = m_entries.try_emplace(key);
    it->second.lastUsed = frame;
    fresh = added;
    if (added) ++m_builds;
    return it->second;
}

// A build that fails still leaves its empty entry behind, so the next call does not try again
// until prune() has dropped it; blit() draws nothing for it meanwhile.
const SizedArtCache::Entry& SizedArtCache::get(const SizedArtKey& key, SDL_Surface* source, uint64_t frame) {
    bool fresh = false;
    Entry& e = reserve(key, frame, fresh);
    if (fresh) {
        fill(e, key, source);
        account(e);
    }
    return e;
}

void SizedArtCache::fill(Entry& e, const SizedArtKey& key, SDL_Surface* source) { take(e, build(key, source)); }

// Converts a finished surface into the form blit() reads, then frees it, so the caller must not
// touch it again. A null leaves the entry empty.
void SizedArtCache::take(Entry& e, SDL_Surface* s) {
    if (!s) return;
    e.width = s->w;
    e.height = s->h;
    e.pixels.resize(static_cast<size_t>(s->w) * s->h);
    e.spans.assign(static_cast<size_t>(s->h) * 2, 0);
    bool solid = true;
    const int w = s->w;
    for (int y = 0; y < s->h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* out = e.pixels.data() + static_cast<size_t>(y) * w;
        // Premultiplied: each colour channel c * a / 255 rounded, the alpha kept (a clear pixel comes to 0).
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, a channel to each 16-bit lane; v / 255 rounded down is (v + 1 + (v >> 8)) >> 8
        // for every v = c * a + 127 there is, and the alpha lane is a * 255 + 127, which comes back to a.
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(127);
        // The alpha lane is multiplied by 255 instead of by the alpha, so it survives the division
        // unchanged while the colours are scaled: red 200 at alpha 128 gives (25600 + 127) / 255 =
        // 100.
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1), k255 = _mm_set1_epi16(255);
        for (; x + 4 <= w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            __m128i a = _mm_srli_epi32(p, 24);
            a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's alpha in both of its 16-bit halves
            // Doubling the 32-bit lanes fills all four channel lanes of a pixel with its alpha,
            // two pixels to each register.
            __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
            alo = _mm_or_si128(_mm_andnot_si128(alphaLanes, alo), _mm_and_si128(alphaLanes, k255));
            ahi = _mm_or_si128(_mm_andnot_si128(alphaLanes, ahi), _mm_and_si128(alphaLanes, k255));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), alo), half);
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), ahi), half);
            lo = div255Down(lo);
            hi = div255Down(hi);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
        }
#endif
        // Finishes the last one to three pixels, or the whole row without SSE2, with the same
        // rounding, so the result does not depend on the path.
        for (; x < w; ++x) {
            const uint32_t p = in[x], a = p >> 24;
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = a == 0 ? 0
                            : (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
        // The drawn part of the row: from the first pixel with any alpha to the last.
        int first = 0, last = w;
        while (first < w && (out[first] >> 24) == 0) ++first;
        while (last > first && (out[last - 1] >> 24) == 0) --last;
        // A row that is wholly clear is stored as 0 to 0, which blit() sees as an empty range and
        // skips.
        e.spans[static_cast<size_t>(y) * 2] = first < last ? first : 0;
        e.spans[static_cast<size_t>(y) * 2 + 1] = first < last ? last : 0;
        // Solid means every pixel equals the very first one and is not clear. Once a row breaks
        // that, the later rows are not compared.
        if (solid) {
            const uint32_t c = e.pixels[0];
            solid = (c >> 24) != 0 && std::all_of(out, out + s->w, [c](uint32_t p) { return p == c; });
        }
    }
    e.solid = solid;
    SDL_FreeSurface(s);
}

// The colour must be premultiplied. With alpha 128 the old pixel keeps 127 parts of 255: a channel
// of 200 gives 200 * 127 + 128 = 25528, and the two shifts bring that to 100.
void SizedArtCache::blendRow(uint32_t* __restrict out, int n, uint32_t s) {
    // out = s + out * (255 - srcA) / 255, rounded, two channels a multiply: the same sums as a picture's pixels.
    const uint32_t k = 255 - (s >> 24);
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), kv = _mm_set1_epi16(static_cast<short>(k));
    const __m128i sv = _mm_set1_epi32(static_cast<int>(s));
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), kv), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), kv), half);
        lo = div255(lo);
        hi = div255(hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(sv, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = out[i];
        // Red and blue sit 16 bits apart, so each product, at most 255 * 255 + 128 = 65153, stays
        // within its own half. Alpha and green are shifted down first for the same room, and their
        // result is left in the upper bytes where it belongs.
        uint32_t rb = (d & 0x00FF00FFu) * k + 0x00800080u;
        uint32_t ag = ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        // The plain addition needs no clamp: a premultiplied channel is at most the alpha, and the
        // old pixel's share is at most 255 less that alpha, so no byte carries into the next.
        out[i] = s + rb + ag;
    }
}

void SizedArtCache::fillRow(uint32_t* out, int n, uint32_t c) {
    int i = 0;
#ifdef __SSE2__
    const __m128i cv = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 16 <= n; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), cv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), cv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), cv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 12), cv);
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), cv);
#endif
    for (; i < n; ++i) out[i] = c;
}

// Draws with the top left at x, y, which may lie outside the surface. The clip is left, top,
// right, bottom, with the last two exclusive, and is cut to the surface before use. White at full
// alpha in rgba takes the faster unmodulated path.
void SizedArtCache::blit(const Entry& e, SDL_Surface* dst, int x, int y, const int clip[4], uint32_t rgba) {
    if (!dst || e.pixels.empty()) return;
    const int cx0 = std::max(0, clip[0]), cy0 = std::max(0, clip[1]);
    const int cx1 = std::min(dst->w, clip[2]), cy1 = std::min(dst->h, clip[3]);
    const int y0 = std::max(y, cy0), y1 = std::min(y + e.height, cy1);
    const bool plain = rgba == 0xFFFFFFFFu;
    // Colour and alpha factors of a modulated draw, 0..256 so 255 maps to exactly 1.
    const uint32_t mr = (rgba >> 24) + ((rgba >> 24) >> 7), mg = ((rgba >> 16) & 0xFF) + (((rgba >> 16) & 0xFF) >> 7);
    // Adding the top bit turns 255 into 256, so (c * 256) >> 8 gives c back exactly; 128 becomes
    // 129 and 100 stays 100.
    const uint32_t mb = ((rgba >> 8) & 0xFF) + (((rgba >> 8) & 0xFF) >> 7), ma = (rgba & 0xFF) + ((rgba & 0xFF) >> 7);
    // Per-channel factors of the premultiplied colour channels, 0..256.
    const uint32_t fr = (mr * ma) >> 8, fg = (mg * ma) >> 8, fb = (mb * ma) >> 8;
    if (e.solid) {
        // One colour, scaled as the modulated blend scales each pixel; its channels never pass its alpha,
        // so the blend cannot overflow and comes to the same bytes.
        uint32_t c = e.pixels[0];
        if (!plain)
            c = ((((c >> 24) * ma) >> 8) << 24) | (((((c >> 16) & 0xFF) * fr) >> 8) << 16) |
                (((((c >> 8) & 0xFF) * fg) >> 8) << 8) | (((c & 0xFF) * fb) >> 8);
        const int a = std::max(x, cx0), b = std::min(x + e.width, cx1);
        // A tint can scale the colour down to nothing, and blending that would leave the surface
        // as it was.
        if (a >= b || c == 0) return;
        for (int row = y0; row < y1; ++row) {
            uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + a;
            // Tested after the tint, so an opaque picture drawn half transparent is blended and
            // not copied.
            if ((c >> 24) == 255) fillRow(out, b - a, c);
            else blendRow(out, b - a, c);
        }
        return;
    }
    for (int row = y0; row < y1; ++row) {
        const int sy = row - y;
        const int a = std::max(x + e.spans[static_cast<size_t>(sy) * 2], cx0);
        const int b = std::min(x + e.spans[static_cast<size_t>(sy) * 2 + 1], cx1);
        if (a >= b) continue;
        // a - x is the source column of the first pixel drawn: at x -5 with a row that starts at
        // 0, drawing begins at output column 0 and source column 5.
        const uint32_t* __restrict in = e.pixels.data() + static_cast<size_t>(sy) * e.width + (a - x);
        uint32_t* __restrict out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + row * dst->pitch) + a;
        const int n = b - a;
        if (plain) {
            // Premultiplied over: out = src + dst * (255 - srcA) / 255, rounded.
            int i = 0;
#ifdef __SSE2__
            const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
            const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            for (; i + 4 <= n; i += 4) {
                const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
                // Panels are mostly opaque inside and clear at the edges: copy or skip those whole.
                const __m128i sa = _mm_and_si128(sv, alphaMask);
                // The mask has a bit for each of 16 bytes, so 0xFFFF means that all four pixels
                // passed the test.
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sv);
                    continue;
                }
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
                const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
                __m128i a = _mm_srli_epi32(sv, 24);
                a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's alpha in both of its 16-bit halves
                const __m128i klo = _mm_sub_epi16(k255, _mm_unpacklo_epi32(a, a));
                const __m128i khi = _mm_sub_epi16(k255, _mm_unpackhi_epi32(a, a));
                __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), klo), half);
                __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), khi), half);
                lo = div255(lo);
                hi = div255(hi);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_add_epi8(sv, _mm_packus_epi16(lo, hi)));
            }
#endif
            // Two channels a multiply for the rest.
            for (; i < n; ++i) {
                const uint32_t s = in[i], d = out[i];
                const uint32_t k = 255 - (s >> 24);
                uint32_t rb = (d & 0x00FF00FFu) * k + 0x00800080u;
                uint32_t ag = ((d >> 8) & 0x00FF00FFu) * k + 0x00800080u;
                rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
                out[i] = s + rb + ag;
            }
        } else {
            // Modulated over: the premultiplied source scaled per channel by
            // colour x alpha (alpha by alpha alone), then blended as above.
            int i = 0;
#ifdef __SSE2__
            const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
            // The factors follow the pixel's bytes in memory, blue first and alpha last, twice
            // over for the two pixels in a register.
            const __m128i f =
                _mm_setr_epi16(short(fb), short(fg), short(fr), short(ma), short(fb), short(fg), short(fr), short(ma));
            const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            const bool opaqueTint = ma == 256;
            for (; i + 4 <= n; i += 4) {
                const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
                const __m128i slo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), f), 8);
                const __m128i shi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), f), 8);
                // Copies each pixel's scaled alpha, its fourth lane, over all of its lanes; the
                // tinted alpha, not the stored one, decides how much of the old pixel remains.
                const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
                const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
                if (opaqueTint &&
                    _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, alphaMask), alphaMask)) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(slo, shi));
                    continue;
                }
                const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
                __m128i lo =
                    _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(k255, alo)), half);
                __m128i hi =
                    _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(k255, ahi)), half);
                // The sums are made in 16 bits and clamped to 255 by the pack, as the scalar loop
                // does with min.
                lo = _mm_add_epi16(div255(lo), slo);
                hi = _mm_add_epi16(div255(hi), shi);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; i < n; ++i) {
                const uint32_t s = in[i], d = out[i];
                const uint32_t sa = ((s >> 24) * ma) >> 8;
                const uint32_t sr = (((s >> 16) & 0xFF) * fr) >> 8;
                const uint32_t sg = (((s >> 8) & 0xFF) * fg) >> 8;
                const uint32_t sb = ((s & 0xFF) * fb) >> 8;
                const uint32_t k = 255 - sa;
                auto over = [k](uint32_t sc, uint32_t dc) {
                    const uint32_t v = dc * k + 128;
                    return std::min<uint32_t>(255, sc + ((v + (v >> 8)) >> 8));
                };
                out[i] = (over(sa, d >> 24) << 24) | (over(sr, (d >> 16) & 0xFF) << 16) |
                         (over(sg, (d >> 8) & 0xFF) << 8) | over(sb, d & 0xFF);
            }
        }
    }
}

// Runs in stages: whatever has gone unused for more than maxAge frames, then bases while over
// budget, then entries from the oldest. With maxAge 60 at frame 100, a picture last used at 40
// stays and one from 39 goes. The ages are unsigned, so frame must not be lower than a stored
// lastUsed, or the difference wraps and the picture is dropped.
void SizedArtCache::prune(uint64_t frame, uint64_t maxAge) {
    auto drop = [&](auto it) {
        // The size has to be taken off before the erase, while the record can still be read.
        m_bytes -= it->second.bytes();
        return m_entries.erase(it);
    };
    auto dropBase = [&](auto it) {
        m_bytes -= it->second.bytes();
        SDL_FreeSurface(it->second.surface);
        return m_bases.erase(it);
    };
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = frame - it->second.lastUsed > maxAge ? drop(it) : std::next(it);
    for (auto it = m_bases.begin(); it != m_bases.end();)
        it = frame - it->second.lastUsed > maxAge ? dropBase(it) : std::next(it);
    // Over budget, the bases go first: they only spare work.
    for (auto it = m_bases.begin(); it != m_bases.end() && m_bytes > m_budget;)
        it = it->second.lastUsed < frame ? dropBase(it) : std::next(it);
    if (m_bytes <= m_budget) return;
    // Keys are copied out and sorted by last use so that erasing does not disturb the walk.
    // Pictures used in this very frame are left out, so the cache can stay over budget when one
    // frame needs more than it allows.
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
