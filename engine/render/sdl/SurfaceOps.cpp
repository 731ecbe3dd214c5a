#include "engine/render/sdl/SurfaceOps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/sdl/PixelMemory.h"

namespace engine::sdl {
namespace {
bool isArgb(const SDL_Surface* s) { return s && s->format->format == SDL_PIXELFORMAT_ARGB8888; }

uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// One premultiplied pixel as four floats (r, g, b, a), for the resampler's sums.
#ifdef __SSE2__
struct P4 {
    __m128 v;
};
inline P4 zero4() { return {_mm_setzero_ps()}; }
inline P4 add4(P4 a, P4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline P4 mul4(P4 a, float w) { return {_mm_mul_ps(a.v, _mm_set1_ps(w))}; }
inline P4 premul4(uint32_t p) {
    const float k = static_cast<float>(p >> 24) / 255.f;
    const __m128i c = _mm_setr_epi32(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                     static_cast<int>(p & 0xFF), static_cast<int>(p >> 24));
    return {_mm_mul_ps(_mm_cvtepi32_ps(c), _mm_setr_ps(k, k, k, 1.f))};
}
// As straight(): the colour divided by alpha, each channel clamped, rounded half up and truncated.
inline uint32_t straight4(P4 p) {
    const __m128 c = p.v;
    const float a = _mm_cvtss_f32(_mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3)));
    if (a <= 0.5f / 255.f) return 0;
    const float k = 255.f / a;
    __m128 v = _mm_mul_ps(c, _mm_setr_ps(k, k, k, 1.f));
    v = _mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.f)), _mm_set1_ps(0.5f));
    alignas(16) int32_t b[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(b), _mm_cvttps_epi32(v));
    return packArgb(static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]), static_cast<uint8_t>(b[2]),
                    static_cast<uint8_t>(b[3]));
}
#else
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

// Premultiplied floats (r, g, b, a with a in 0..255) of one pixel word.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};
Premul premul(uint32_t p) {
    float a = static_cast<float>(p >> 24);
    float k = a / 255.f;
    return {((p >> 16) & 0xFF) * k, ((p >> 8) & 0xFF) * k, (p & 0xFF) * k, a};
}
uint32_t straight(const Premul& c) {
    if (c.a <= 0.5f / 255.f) return 0;
    float k = 255.f / c.a;
    return packArgb(toByte(c.r * k), toByte(c.g * k), toByte(c.b * k), toByte(c.a));
}

struct P4 {
    float r, g, b, a;
};
inline P4 zero4() { return {0, 0, 0, 0}; }
inline P4 add4(P4 a, P4 b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline P4 mul4(P4 a, float w) { return {a.r * w, a.g * w, a.b * w, a.a * w}; }
inline P4 premul4(uint32_t p) {
    Premul c = premul(p);
    return {c.r, c.g, c.b, c.a};
}
inline uint32_t straight4(P4 c) { return straight({c.r, c.g, c.b, c.a}); }
#endif

// The source pixels and weights that make up the output pixels [from, to) along one axis (indexed from 0 at
// `from`): a band of rows or a tile of columns needs only its own.
struct Taps {
    std::vector<int> first, count;
    std::vector<float> weight;
    std::vector<size_t> at;
};
Taps makeTaps(int srcLen, int dstLen, int from, int to) {
    Taps t;
    const int n = std::max(0, to - from);
    t.first.resize(n);
    t.count.resize(n);
    t.at.resize(n);
    t.weight.reserve(static_cast<size_t>(n) * 2);
    const double scale = static_cast<double>(srcLen) / dstLen;
    for (int j = 0; j < n; ++j) {
        const int i = from + j;
        t.at[j] = t.weight.size();
        if (scale >= 1.0) {
            // Shrinking: every source pixel by its overlap with the output pixel.
            double a = i * scale, b = std::min<double>(srcLen, (i + 1) * scale);
            int k0 = static_cast<int>(a), k1 = std::min(srcLen, static_cast<int>(std::ceil(b)));
            t.first[j] = k0;
            for (int k = k0; k < k1; ++k)
                t.weight.push_back(static_cast<float>((std::min<double>(k + 1, b) - std::max<double>(k, a)) / scale));
            t.count[j] = k1 - k0;
        } else {
            // Growing: the two nearest source pixels, edges clamped.
            double c = (i + 0.5) * scale - 0.5;
            int k0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - k0);
            int a = std::clamp(k0, 0, srcLen - 1), b = std::clamp(k0 + 1, 0, srcLen - 1);
            t.first[j] = a;
            if (b == a) {
                t.weight.push_back(1.f);
                t.count[j] = 1;
            } else {
                t.weight.push_back(1.f - f);
                t.weight.push_back(f);
                t.count[j] = 2;
            }
        }
    }
    return t;
}
}  // namespace

SDL_Surface* newArgbSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* toArgb(SDL_Surface* src) {
    if (!src) return nullptr;
    return SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
}

void resampleInto(SDL_Surface* dst, int dx, int dy, int dw, int dh, SDL_Surface* srcIn, int sx, int sy, int sw,
                  int sh) {
    resampleRowsInto(dst, dx, dy, dw, dh, srcIn, sx, sy, sw, sh, 0, dh);
}

void resampleRowsInto(SDL_Surface* dst, int dx, int dy, int dw, int dh, SDL_Surface* srcIn, int sx, int sy, int sw,
                      int sh, int r0, int r1) {
    r0 = std::max(r0, 0);
    r1 = std::min(r1, dh);
    if (!dst || !srcIn || dw <= 0 || dh <= 0 || r0 >= r1 || !isArgb(dst)) return;
    SDL_Surface* src = isArgb(srcIn) ? srcIn : toArgb(srcIn);
    if (!src) return;
    // Keep the source part inside the surface.
    int x0 = std::clamp(sx, 0, src->w), y0 = std::clamp(sy, 0, src->h);
    int x1 = std::clamp(sx + sw, x0, src->w), y1 = std::clamp(sy + sh, y0, src->h);
    sw = x1 - x0;
    sh = y1 - y0;
    if (sw > 0 && sh > 0) {
        auto put = [&](int x, int y, uint32_t v) {
            int ox = dx + x, oy = dy + y;
            if (ox >= 0 && oy >= 0 && ox < dst->w && oy < dst->h) row(dst, oy)[ox] = v;
        };
        if (sw == dw && sh == dh) {
            for (int y = r0; y < r1; ++y)
                for (int x = 0; x < dw; ++x) put(x, y, row(src, y0 + y)[x0 + x]);
        } else {
            // Only the output columns inside the destination surface (a tile of a wide picture is a few of them).
            const int cx0 = std::max(0, -dx), cx1 = std::min(dw, dst->w - dx), cw = std::max(0, cx1 - cx0);
            // Taps indexed from cx0 across and from r0 down.
            Taps tx = makeTaps(sw, dw, cx0, std::max(cx0, cx1)), ty = makeTaps(sh, dh, r0, r1);
            // The source rows these output rows read.
            int first = ty.first[0], last = first;
            for (int y = r0; y < r1; ++y) last = std::max(last, ty.first[y - r0] + ty.count[y - r0]);
            last = std::min(last, sh);
            const int rows = last - first;
            // Rows across first, into premultiplied floats (each source row converted once), then down the columns.
            // The four channels of a pixel are one vector: the same single-precision sums in the same order as
            // channel by channel, so the pixels come out the same.
            // Of each source row, only the columns these output columns read.
            int c0 = sw, c1 = 0;
            for (int j = 0; j < cw; ++j) {
                c0 = std::min(c0, tx.first[j]);
                c1 = std::max(c1, tx.first[j] + tx.count[j]);
            }
            thread_local std::vector<P4> line, mid;
            if (line.size() < static_cast<size_t>(sw)) line.resize(static_cast<size_t>(sw));
            if (mid.size() < static_cast<size_t>(rows) * cw) mid.resize(static_cast<size_t>(rows) * cw);
            for (int y = 0; y < rows && cw > 0; ++y) {
                const uint32_t* in = row(src, y0 + first + y) + x0;
                for (int x = c0; x < c1; ++x) line[static_cast<size_t>(x)] = premul4(in[x]);
                P4* out = mid.data() + static_cast<size_t>(y) * cw;
                for (int x = cx0; x < cx1; ++x) {
                    const int j = x - cx0;
                    const float* w = &tx.weight[tx.at[j]];
                    const P4* px = line.data() + tx.first[j];
                    P4 acc = zero4();
                    for (int k = 0; k < tx.count[j]; ++k) acc = add4(acc, mul4(px[k], w[k]));
                    out[j] = acc;
                }
            }
            for (int y = r0; y < r1 && cw > 0; ++y) {
                const int oy = dy + y;
                if (oy < 0 || oy >= dst->h) continue;
                const int j = y - r0;
                const float* w = &ty.weight[ty.at[j]];
                const int count = std::min(ty.count[j], last - ty.first[j]);
                const P4* base = mid.data() + static_cast<size_t>(ty.first[j] - first) * cw;
                uint32_t* out = row(dst, oy);
                for (int x = cx0; x < cx1; ++x) {
                    P4 acc = zero4();
                    for (int k = 0; k < count; ++k)
                        acc = add4(acc, mul4(base[static_cast<size_t>(k) * cw + (x - cx0)], w[k]));
                    out[dx + x] = straight4(acc);
                }
            }
            // Kept for the next picture of this thread, unless it is one of the rare huge ones.
            if (mid.size() > (size_t{1} << 18)) std::vector<P4>().swap(mid);
        }
    }
    if (src != srcIn) SDL_FreeSurface(src);
}

SDL_Surface* resampleSurface(SDL_Surface* src, int x, int y, int w, int h, int dw, int dh) {
    if (!src || dw <= 0 || dh <= 0) return nullptr;
    SDL_Surface* dst = newArgbSurface(dw, dh);
    if (!dst) return nullptr;
    resampleInto(dst, 0, 0, dw, dh, src, x, y, w, h);
    return dst;
}

SDL_Surface* resizeSurface(SDL_Surface* src, int w, int h) {
    if (!src || w <= 0 || h <= 0) return nullptr;
    return resampleSurface(src, 0, 0, src->w, src->h, w, h);
}

void flipSurface(SDL_Surface* s, bool horizontal, bool vertical) {
    if (!isArgb(s)) return;
    if (horizontal)
        for (int y = 0; y < s->h; ++y) std::reverse(row(s, y), row(s, y) + s->w);
    if (vertical)
        for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(s, y), row(s, y) + s->w, row(s, s->h - 1 - y));
}

void tintSurface(SDL_Surface* s, float r, float g, float b, float a) {
    if (!isArgb(s)) return;
    auto mul = [](uint32_t v, float k) { return static_cast<uint8_t>(std::clamp(v * k, 0.f, 255.f)); };
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = p[x];
            p[x] = packArgb(mul((v >> 16) & 0xFF, r), mul((v >> 8) & 0xFF, g), mul(v & 0xFF, b), mul(v >> 24, a));
        }
    }
}

void modulateSurface(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!isArgb(s) || (r == 255 && g == 255 && b == 255 && a == 255)) return;
    auto mul = [](uint32_t v, uint32_t k) { return static_cast<uint8_t>(v * k / 255); };
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, a channel to each 16-bit lane: c * k / 255 rounded down is
        // (v + 1 + (v >> 8)) >> 8 for every product v up to 255 * 255, so the same bytes.
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
        const __m128i k = _mm_setr_epi16(b, g, r, a, b, g, r, a);
        for (; x + 4 <= s->w; x += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), k);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), k);
            lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
            hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < s->w; ++x) {
            uint32_t v = p[x];
            p[x] = packArgb(mul((v >> 16) & 0xFF, r), mul((v >> 8) & 0xFF, g), mul(v & 0xFF, b), mul(v >> 24, a));
        }
    }
}

// The source premultiplied, with a clear pixel all round: the four taps of a sample need neither a bounds
// check nor a conversion each.
struct SurfaceTurn::Source {
    // The premultiplied picture with a clear border: mapped memory when it is large (a sun's glow on the
    // screen is megabytes of it), which comes zeroed and on huge pages instead of a page fault per 4 kB.
    std::vector<P4> heap;
    PixelMemory mapped;
    P4* pad = nullptr;
    int w = 0, h = 0, pitch = 0;  // the source's size; pitch: pad's pixels a row (w + 2)
};

SurfaceTurn::SurfaceTurn(SDL_Surface* srcIn, float angle) : m_src(std::make_unique<Source>()) {
    if (!srcIn) return;
    SDL_Surface* src = isArgb(srcIn) ? srcIn : toArgb(srcIn);
    if (!src) return;
    m_cos = std::cos(angle);
    m_sin = std::sin(angle);
    const float W = static_cast<float>(src->w), H = static_cast<float>(src->h);
    // One spare pixel each side for the soft edge; the slack keeps a right angle's box exact despite rounding.
    int bw = static_cast<int>(std::ceil(std::fabs(W * m_cos) + std::fabs(H * m_sin) - 1e-3f)) + 2;
    int bh = static_cast<int>(std::ceil(std::fabs(W * m_sin) + std::fabs(H * m_cos) - 1e-3f)) + 2;
    m_dst = newArgbSurface(bw, bh);
    if (m_dst) {
        Source& s = *m_src;
        s.w = src->w;
        s.h = src->h;
        s.pitch = src->w + 2;
        const size_t n = static_cast<size_t>(s.pitch) * (src->h + 2);
        if (n * sizeof(P4) >= PixelMemory::kHugePage) {
            s.mapped = PixelMemory(n * sizeof(P4));
            s.pad = static_cast<P4*>(s.mapped.data());
        }
        if (!s.pad) {
            s.heap.assign(n, zero4());
            s.pad = s.heap.data();
        }
        for (int y = 0; y < src->h; ++y) {
            const uint32_t* in = row(src, y);
            P4* out = s.pad + static_cast<size_t>(y + 1) * s.pitch + 1;
            for (int x = 0; x < src->w; ++x) out[x] = premul4(in[x]);
        }
    }
    if (src != srcIn) SDL_FreeSurface(src);
}

SurfaceTurn::~SurfaceTurn() { SDL_FreeSurface(m_dst); }

int SurfaceTurn::height() const { return m_dst ? m_dst->h : 0; }

SDL_Surface* SurfaceTurn::release() {
    SDL_Surface* d = m_dst;
    m_dst = nullptr;
    return d;
}

void SurfaceTurn::turnRows(int r0, int r1) {
    if (!m_dst) return;
    const Source& src = *m_src;
    const float c = m_cos, s = m_sin;
    const float W = static_cast<float>(src.w), H = static_cast<float>(src.h);
    const int bw = m_dst->w, bh = m_dst->h;
    for (int y = std::max(0, r0); y < std::min(r1, bh); ++y) {
        uint32_t* out = row(m_dst, y);
        float dy = y + 0.5f - bh * 0.5f;
        for (int x = 0; x < bw; ++x) {
            float dx = x + 0.5f - bw * 0.5f;
            // Back into the upright picture, pixel centres at half steps.
            float u = dx * c + dy * s + W * 0.5f - 0.5f;
            float v = -dx * s + dy * c + H * 0.5f - 0.5f;
            if (u <= -1.f || v <= -1.f || u >= W || v >= H) {
                out[x] = 0;
                continue;
            }
            // floor() by truncation (u and v are above -1 here): the library call cost more than the taps.
            int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
            x0 -= u < x0;
            y0 -= v < y0;
            const float fx = u - x0, fy = v - y0, gx = 1 - fx, gy = 1 - fy;
            // Bilinear, channel sums in the same order as one channel at a time.
            const P4* t0 = src.pad + static_cast<size_t>(y0 + 1) * src.pitch + (x0 + 1);
            const P4* t1 = t0 + src.pitch;
            const P4 top = add4(mul4(t0[0], gx), mul4(t0[1], fx));
            const P4 bottom = add4(mul4(t1[0], gx), mul4(t1[1], fx));
            out[x] = straight4(add4(mul4(top, gy), mul4(bottom, fy)));
        }
    }
}

SDL_Surface* rotateSurface(SDL_Surface* src, float angle) {
    if (!src) return nullptr;
    SurfaceTurn turn(src, angle);
    turn.turnRows(0, turn.height());
    return turn.release();
}

}  // namespace engine::sdl
