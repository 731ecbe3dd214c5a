#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/sdl/SizedArtCache.h"
#include "engine/render/sdl/SurfaceOps.h"

using namespace engine::sdl;

namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, uint32_t fill = 0) : s(newArgbSurface(w, h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = fill;
    }
    explicit Surface(SDL_Surface* owned) : s(owned) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& at(int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
};

int channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

SizedArtKey wholeKey(uint64_t id, SDL_Surface* src, int w, int h) {
    SizedArtKey k;
    k.source = id;
    k.sw = src->w;
    k.sh = src->h;
    k.w = w;
    k.h = h;
    return k;
}

// "Over" of straight-alpha colours, as floats: what every blend must come to.
uint32_t reference(uint32_t src, uint32_t dst, uint32_t rgba) {
    float ma = (rgba & 0xFF) / 255.f;
    float sa = (src >> 24) / 255.f * ma, da = (dst >> 24) / 255.f;
    auto mix = [&](int shift, float mod) {
        float s = ((src >> shift) & 0xFF) * mod, d = (dst >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(s * sa + d * (1 - sa)));
    };
    uint32_t a = static_cast<uint32_t>(std::lround((sa + da * (1 - sa)) * 255));
    return (a << 24) | (mix(16, (rgba >> 24) / 255.f) << 16) | (mix(8, ((rgba >> 16) & 0xFF) / 255.f) << 8) |
           mix(0, ((rgba >> 8) & 0xFF) / 255.f);
}

// Rows of 11 pixels go through the four-pixel path and the remainder path alike.
TEST(SizedArtCache, BlitBlendsOverTheOutputWithAndWithoutAColour) {
    const uint32_t srcs[] = {0x00000000, 0xFFFF0000, 0x80FF8040, 0x01FFFFFF, 0xFE102030, 0x4000FF00};
    const uint32_t dsts[] = {0xFF000000, 0xFFFFFFFF, 0xFF3366CC, 0x80808080};
    const uint32_t mods[] = {0xFFFFFFFF, 0xFF000080, 0x80FFFFFF, 0x20406010};
    for (uint32_t mod : mods)
        for (uint32_t src : srcs)
            for (uint32_t dst : dsts) {
                SCOPED_TRACE(testing::Message() << std::hex << "src " << src << " dst " << dst << " mod " << mod);
                Surface art(11, 1, src);
                SizedArtCache cache;
                const auto& e = cache.get(wholeKey(1, art.s, 11, 1), art.s, 1);
                Surface out(11, 1, dst);
                const int clip[4] = {0, 0, 11, 1};
                SizedArtCache::blit(e, out.s, 0, 0, clip, mod);
                uint32_t want = reference(src, dst, mod);
                for (int x = 0; x < 11; ++x)
                    for (int shift : {0, 8, 16, 24})
                        ASSERT_NEAR(channel(out.at(x, 0), shift), channel(want, shift), 2)
                            << "pixel " << x << " shift " << shift;
            }
}

// Opaque, clear and partly covering pixels side by side in one four-pixel group.
TEST(SizedArtCache, BlitBlendsMixedRowsPixelByPixel) {
    const std::vector<uint32_t> row = {0xFFFF0000, 0xFFFF0000, 0x00000000, 0x80FF8040, 0xFF00FF00, 0xFF0000FF,
                                       0xFF123456, 0xFFFFFFFF, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
                                       0x4000FF00, 0xFF102030, 0x01FFFFFF, 0xFFABCDEF};
    const int w = static_cast<int>(row.size());
    for (uint32_t mod : {0xFFFFFFFFu, 0xFF0000FFu, 0x80FFFFFFu, 0x20406010u}) {
        SCOPED_TRACE(testing::Message() << std::hex << "mod " << mod);
        Surface art(w, 1);
        for (int x = 0; x < w; ++x) art.at(x, 0) = row[static_cast<size_t>(x)];
        SizedArtCache cache;
        const auto& e = cache.get(wholeKey(1, art.s, w, 1), art.s, 1);
        Surface out(w, 1, 0xFF3366CC);
        const int clip[4] = {0, 0, w, 1};
        SizedArtCache::blit(e, out.s, 0, 0, clip, mod);
        for (int x = 0; x < w; ++x) {
            const uint32_t want = reference(row[static_cast<size_t>(x)], 0xFF3366CC, mod);
            for (int shift : {0, 8, 16, 24})
                ASSERT_NEAR(channel(out.at(x, 0), shift), channel(want, shift), 2)
                    << "pixel " << x << " shift " << shift;
        }
    }
}

// A picture of one colour is blended as that colour without reading its pixels: the same bytes as the
// pixel-by-pixel blend, plain and modulated, over opaque and translucent output, clipped at odd edges.
TEST(SizedArtCache, AOneColourPictureBlendsToTheSameBytesAsPixelByPixel) {
    const uint32_t colours[] = {0xFFFF0000, 0x80FF8040, 0x01FFFFFF, 0xFE102030, 0x4000FF00, 0xFFFFFFFF};
    const uint32_t dsts[] = {0xFF000000, 0xFF3366CC, 0x80808080, 0x00000000};
    const uint32_t mods[] = {0xFFFFFFFF, 0xFF000080, 0x80FFFFFF, 0x20406010, 0xFFFFFF00};
    for (uint32_t colour : colours) {
        Surface art(3, 2, colour);
        SizedArtCache cache;
        const auto& solid = cache.get(wholeKey(1, art.s, 13, 5), art.s, 1);
        ASSERT_TRUE(solid.solid) << std::hex << colour;
        SizedArtCache::Entry perPixel = solid;
        perPixel.solid = false;
        for (uint32_t mod : mods)
            for (uint32_t dst : dsts) {
                SCOPED_TRACE(testing::Message() << std::hex << "colour " << colour << " dst " << dst << " mod " << mod);
                Surface a(17, 8, dst), b(17, 8, dst);
                const int clip[4] = {1, 1, 16, 5};
                SizedArtCache::blit(solid, a.s, 2, 0, clip, mod);
                SizedArtCache::blit(perPixel, b.s, 2, 0, clip, mod);
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 17; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
            }
    }
    // Only a picture whose every pixel is the same drawn colour counts as one.
    Surface marked(8, 8, 0xFF102030);
    marked.at(7, 7) = 0xFF102031;
    Surface clear(8, 8, 0);
    Surface edged(8, 8, 0xFF102030);
    edged.at(0, 3) = 0;
    SizedArtCache cache;
    EXPECT_FALSE(cache.get(wholeKey(2, marked.s, 8, 8), marked.s, 1).solid);
    EXPECT_FALSE(cache.get(wholeKey(3, clear.s, 8, 8), clear.s, 1).solid);
    EXPECT_FALSE(cache.get(wholeKey(4, edged.s, 8, 8), edged.s, 1).solid);
}

TEST(SizedArtCache, BlitStaysInsideTheClipAndTheSurface) {
    Surface art(10, 10, 0xFFFFFFFF);
    SizedArtCache cache;
    const auto& e = cache.get(wholeKey(1, art.s, 10, 10), art.s, 1);
    Surface out(20, 20, 0xFF000000);
    const int clip[4] = {5, 6, 12, 9};
    SizedArtCache::blit(e, out.s, 3, 3, clip);  // covers 3..13 x 3..13, the clip keeps 5..12 x 6..9
    SizedArtCache::blit(e, out.s, 15, -5, std::array<int, 4>{0, 0, 20, 20}.data());  // hangs off the top right
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool lit = (x >= 5 && x < 12 && y >= 6 && y < 9) || (x >= 15 && y < 5);
            ASSERT_EQ(out.at(x, y), lit ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

TEST(SizedArtCache, OneEntryPerKeyAndOldOrOverBudgetEntriesGo) {
    Surface art(8, 8, 0xFFFFFFFF);
    SizedArtCache cache(3 * 16 * 16 * 4 + 3 * 16 * 2 * 4);  // room for three 16 x 16 pictures
    SizedArtKey k = wholeKey(1, art.s, 16, 16);
    cache.get(k, art.s, 1);
    cache.get(k, art.s, 2);
    EXPECT_EQ(cache.buildCount(), 1u);
    SizedArtKey red = k;
    red.rgba = 0xFF0000FF;
    const auto& e = cache.get(red, art.s, 2);
    EXPECT_EQ(cache.buildCount(), 2u);
    EXPECT_EQ(e.pixels[0], 0xFFFF0000u);  // the colour is in the picture
    cache.prune(200, 120);
    EXPECT_EQ(cache.size(), 0u);

    for (int i = 0; i < 5; ++i) {
        SizedArtKey ki = k;
        ki.angle = 0;
        ki.w = 16;
        ki.source = 10 + i;
        cache.get(ki, art.s, 300 + (i < 2 ? 0 : 1));  // two drawn earlier, three on the last frame
    }
    EXPECT_GT(cache.bytes(), cache.budget());
    cache.prune(301, 120);
    EXPECT_EQ(cache.size(), 3u);  // the older two went, the last frame's stay
    EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(SizedArtCache, ShrinkingAveragesInPremultipliedAlpha) {
    // Opaque red beside clear black, halved: half-transparent red, not dark red.
    Surface art(2, 2, 0);
    art.at(0, 0) = art.at(0, 1) = 0xFFFF0000;
    Surface half(resizeSurface(art.s, 1, 1));
    uint32_t p = half.at(0, 0);
    EXPECT_NEAR(channel(p, 24), 128, 1);
    EXPECT_EQ(channel(p, 16), 255);
    EXPECT_EQ(channel(p, 8), 0);
    // A checkerboard shrunk four times comes out an even grey.
    Surface checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) checker.at(x, y) = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
    Surface grey(resizeSurface(checker.s, 2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_NEAR(channel(grey.at(x, y), 0), 128, 1);
}

// The resampler's sums, one channel at a time in single precision: the picture every build must give
// exactly (the fast path sums a pixel's four channels together and must round the same way).
uint32_t referencePixel(SDL_Surface* src, int sw, int sh, int dw, int dh, int x, int y) {
    auto taps = [](int len, int out, int i, std::vector<std::pair<int, float>>& t) {
        const double scale = static_cast<double>(len) / out;
        t.clear();
        if (scale >= 1.0) {
            double a = i * scale, b = std::min<double>(len, (i + 1) * scale);
            for (int k = static_cast<int>(a); k < std::min(len, static_cast<int>(std::ceil(b))); ++k)
                t.push_back({k, static_cast<float>((std::min<double>(k + 1, b) - std::max<double>(k, a)) / scale)});
        } else {
            double c = (i + 0.5) * scale - 0.5;
            int k0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - k0);
            int a = std::clamp(k0, 0, len - 1), b = std::clamp(k0 + 1, 0, len - 1);
            if (a == b) t.push_back({a, 1.f});
            else t = {{a, 1.f - f}, {b, f}};
        }
    };
    std::vector<std::pair<int, float>> tx, ty;
    taps(sw, dw, x, tx);
    taps(sh, dh, y, ty);
    float out[4] = {0, 0, 0, 0};
    for (auto [sy, wy] : ty) {
        float across[4] = {0, 0, 0, 0};
        for (auto [sx, wx] : tx) {
            uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + sy * src->pitch)[sx];
            float a = static_cast<float>(p >> 24), k = a / 255.f;
            const float c[4] = {((p >> 16) & 0xFF) * k, ((p >> 8) & 0xFF) * k, (p & 0xFF) * k, a};
            for (int i = 0; i < 4; ++i) across[i] += c[i] * wx;
        }
        for (int i = 0; i < 4; ++i) out[i] += across[i] * wy;
    }
    if (out[3] <= 0.5f / 255.f) return 0;
    const float k = 255.f / out[3];
    auto byte = [](float v) { return static_cast<uint32_t>(static_cast<uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f)); };
    return byte(out[3]) << 24 | byte(out[0] * k) << 16 | byte(out[1] * k) << 8 | byte(out[2] * k);
}

TEST(SizedArtCache, ResamplingRoundsExactlyAsTheChannelByChannelSums) {
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    struct Case {
        int sw, sh, dw, dh;
    } cases[] = {{64, 48, 203, 151}, {203, 151, 64, 48}, {90, 30, 41, 77}, {1, 1, 9, 5}, {37, 23, 37, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        Surface art(c.sw, c.sh);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x) {
                const uint32_t r = next(), pick = (r >> 8) % 4;
                const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : (r >> 24);
                art.at(x, y) = a << 24 | (next() >> 8);
            }
        Surface out(resizeSurface(art.s, c.dw, c.dh));
        int differ = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) differ += out.at(x, y) != referencePixel(art.s, c.sw, c.sh, c.dw, c.dh, x, y);
        EXPECT_EQ(differ, 0);
    }
    // Into a rectangle that hangs over the destination's edges: what lies inside is the same picture.
    Surface art(20, 10, 0x80FF8040);
    art.at(3, 4) = 0xFF102030;
    Surface dst(30, 30, 0x11111111);
    resampleInto(dst.s, -7, 22, 45, 17, art.s, 0, 0, 20, 10);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = y >= 22;
            EXPECT_EQ(dst.at(x, y), inside ? referencePixel(art.s, 20, 10, 45, 17, x + 7, y - 22) : 0x11111111u)
                << x << "," << y;
        }
}

// Every channel against every alpha, with and without a colour multiplied in: each pixel as the colour
// multiplied one channel at a time (rounded down), then premultiplied (rounded), and each row's drawn part
// from its first to its last pixel with any alpha. 259 columns: the four-pixel steps and the rest.
TEST(SizedArtCache, ColourAndPremultiplyRoundAsOneChannelAtATime) {
    const int w = 259, h = 256;
    Surface art(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = static_cast<uint32_t>(x & 255), a = (x < 3 || x > 250) ? 0u : static_cast<uint32_t>(y);
            art.at(x, y) = a << 24 | c << 16 | (255 - c) << 8 | ((c * 7 + static_cast<uint32_t>(y)) & 255);
        }
    for (uint32_t rgba : {0xFFFFFFFFu, 0x80C0FF40u, 0x01FE7FFFu, 0xFFFFFF00u}) {
        SCOPED_TRACE(std::to_string(rgba));
        SizedArtKey k = wholeKey(9, art.s, w, h);
        k.rgba = rgba;
        SizedArtCache::Entry e;
        SizedArtCache::fill(e, k, art.s);
        ASSERT_EQ(e.width, w);
        ASSERT_EQ(e.height, h);
        const uint32_t mod[4] = {rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF};  // r g b a
        int differ = 0, spans = 0;
        for (int y = 0; y < h; ++y) {
            int first = w, last = 0;
            for (int x = 0; x < w; ++x) {
                const uint32_t p = art.at(x, y);
                const uint32_t a = (p >> 24) * mod[3] / 255;
                auto ch = [&](int shift, uint32_t m) { return (((p >> shift) & 0xFF) * m / 255 * a + 127) / 255; };
                const uint32_t want = a == 0 ? 0 : a << 24 | ch(16, mod[0]) << 16 | ch(8, mod[1]) << 8 | ch(0, mod[2]);
                differ += e.pixels[static_cast<size_t>(y) * w + x] != want;
                if (a) first = std::min(first, x), last = x + 1;
            }
            const int s0 = first < last ? first : 0, s1 = first < last ? last : 0;
            spans += e.spans[static_cast<size_t>(y) * 2] != s0 || e.spans[static_cast<size_t>(y) * 2 + 1] != s1;
        }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(spans, 0);
    }
}

// The turned picture pixel by pixel, one channel at a time: bilinear in premultiplied floats between the
// four nearest source pixels (clear outside), divided back and rounded.
uint32_t referenceTurned(SDL_Surface* src, float angle, int bw, int bh, int x, int y) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float W = static_cast<float>(src->w), H = static_cast<float>(src->h);
    const float dx = x + 0.5f - bw * 0.5f, dy = y + 0.5f - bh * 0.5f;
    const float u = dx * c + dy * s + W * 0.5f - 0.5f;
    const float v = -dx * s + dy * c + H * 0.5f - 0.5f;
    if (u <= -1.f || v <= -1.f || u >= W || v >= H) return 0;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - x0, fy = v - y0;
    auto texel = [&](int tx, int ty, int shift) -> float {
        if (tx < 0 || ty < 0 || tx >= src->w || ty >= src->h) return 0.f;
        const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + ty * src->pitch)[tx];
        const float a = static_cast<float>(p >> 24);
        return shift == 24 ? a : ((p >> shift) & 0xFF) * (a / 255.f);
    };
    float ch[4];
    const int shifts[4] = {16, 8, 0, 24};
    for (int i = 0; i < 4; ++i) {
        const int k = shifts[i];
        ch[i] = (texel(x0, y0, k) * (1 - fx) + texel(x0 + 1, y0, k) * fx) * (1 - fy) +
                (texel(x0, y0 + 1, k) * (1 - fx) + texel(x0 + 1, y0 + 1, k) * fx) * fy;
    }
    if (ch[3] <= 0.5f / 255.f) return 0;
    const float back = 255.f / ch[3];
    auto byte = [](float f) { return static_cast<uint32_t>(static_cast<uint8_t>(std::clamp(f, 0.f, 255.f) + 0.5f)); };
    return byte(ch[3]) << 24 | byte(ch[0] * back) << 16 | byte(ch[1] * back) << 8 | byte(ch[2] * back);
}

TEST(SizedArtCache, TurningRoundsExactlyAsTheChannelByChannelSums) {
    uint32_t seed = 777;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // 400 x 380: large enough that the turn works from mapped memory rather than the heap.
    for (auto [w, h] : {std::pair{37, 23}, {64, 64}, {5, 90}, {400, 380}}) {
        Surface art(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t r = next(), pick = (r >> 8) % 4;
                const uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : (r >> 24);
                art.at(x, y) = a << 24 | (next() >> 8);
            }
        for (float angle : {0.3f, 1.5707963f, 2.9f, -0.71f, 5.5f}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " by " + std::to_string(angle));
            Surface turned(rotateSurface(art.s, angle));
            ASSERT_NE(turned.s, nullptr);
            int differ = 0, drawn = 0;
            for (int y = 0; y < turned.s->h; ++y)
                for (int x = 0; x < turned.s->w; ++x) {
                    differ += turned.at(x, y) != referenceTurned(art.s, angle, turned.s->w, turned.s->h, x, y);
                    drawn += turned.at(x, y) != 0;
                }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(drawn, w * h / 2);
        }
    }
}

TEST(SizedArtCache, BuildFlipsTurnsAndSlices) {
    // A 4 x 2 picture with one marked pixel at its top left.
    Surface art(4, 2, 0xFF0000FF);
    art.at(0, 0) = 0xFFFF0000;
    SizedArtKey k = wholeKey(1, art.s, 4, 2);
    k.flags = SizedArtKey::FlipH;
    Surface flipped(SizedArtCache::build(k, art.s));
    EXPECT_EQ(flipped.at(3, 0), 0xFFFF0000u);
    EXPECT_EQ(flipped.at(0, 0), 0xFF0000FFu);

    // A quarter turn clockwise (rows grow downwards): the top left goes to the top right; the box is 2 x 4 plus the edge.
    k.flags = 0;
    k.buckets = 4;
    k.angle = 1;
    Surface turned(SizedArtCache::build(k, art.s));
    ASSERT_EQ(turned.s->w, 2 + 2);
    ASSERT_EQ(turned.s->h, 4 + 2);
    EXPECT_EQ(turned.at(2, 1), 0xFFFF0000u) << std::hex << turned.at(2, 1);
    EXPECT_EQ(turned.at(1, 1), 0xFF0000FFu);
    EXPECT_EQ(channel(turned.at(0, 0), 24), 0);  // the spare edge is clear

    // Nine slices of a 3 x 3 picture with a one-pixel frame, composed at 10 x 6: the frame keeps its width.
    Surface framed(3, 3, 0xFFFFFFFF);
    framed.at(1, 1) = 0xFF00FF00;
    SizedArtKey s = wholeKey(2, framed.s, 10, 6);
    s.flags = SizedArtKey::Sliced;
    s.srcX[0] = s.srcY[0] = 1;
    s.srcX[1] = s.srcY[1] = 2;
    s.outX[0] = s.outY[0] = 1;
    s.outX[1] = 9;
    s.outY[1] = 5;
    Surface panel(SizedArtCache::build(s, framed.s));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            bool frame = x == 0 || y == 0 || x == 9 || y == 5;
            ASSERT_EQ(panel.at(x, y), frame ? 0xFFFFFFFFu : 0xFF00FF00u) << x << "," << y;
        }
}

// A picture built in bands of rows (as worker threads share a large one out) is the one built whole.
TEST(SizedArtCache, BuildingInBandsOfRowsGivesTheWholePicture) {
    Surface art(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            art.at(x, y) = (static_cast<uint32_t>((x * 29 + y * 7) % 256) << 24) | ((x * 7) % 256) << 16 |
                           ((y * 11) % 256) << 8 | ((x * y) % 256);
    struct Case {
        const char* name;
        int w, h, angle, buckets, flags;
    } cases[] = {
        {"grown", 101, 67, 0, 0, 0},  {"shrunk", 13, 9, 0, 0, 0},        {"wide and flat", 211, 5, 0, 0, 0},
        {"flipped", 50, 50, 0, 0, SizedArtKey::FlipH | SizedArtKey::FlipV}, {"turned", 60, 40, 7, 64, 0},
        {"turned and flipped", 33, 71, 1500, 2048, SizedArtKey::FlipH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizedArtKey k = wholeKey(7, art.s, c.w, c.h);
        k.angle = c.angle;
        k.buckets = c.buckets;
        k.flags = c.flags;
        k.rgba = 0xFFC08040u;
        Surface whole(SizedArtCache::build(k, art.s));
        for (int band : {1, 4, 48}) {
            SDL_Surface* s = SizedArtCache::prepare(k, art.s);
            // Bands in reverse order: each reads only the source rows its own rows need.
            for (int r = (c.h - 1) / band * band; r >= 0; r -= band)
                SizedArtCache::resampleRows(s, k, art.s, r, std::min(c.h, r + band));
            // The colour, then the turn in bands of its own (in reverse order too).
            SizedArtCache::colour(s, k);
            if (SizedArtCache::turned(k)) {
                SurfaceTurn turn(s, SizedArtCache::angle(k));
                SDL_FreeSurface(s);
                for (int r = (turn.height() - 1) / band * band; r >= 0; r -= band)
                    turn.turnRows(r, std::min(turn.height(), r + band));
                s = turn.release();
            }
            Surface parts(s);
            ASSERT_NE(parts.s, nullptr);
            ASSERT_EQ(parts.s->w, whole.s->w);
            ASSERT_EQ(parts.s->h, whole.s->h);
            int differ = 0;
            for (int y = 0; y < whole.s->h; ++y)
                for (int x = 0; x < whole.s->w; ++x) differ += parts.at(x, y) != whole.at(x, y);
            EXPECT_EQ(differ, 0) << "bands of " << band;
        }
    }
}

// A tile of a wide picture is exactly those columns of the whole one, mirrored or not.
TEST(SizedArtCache, ATileIsItsColumnsOfTheWholePicture) {
    Surface art(29, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 29; ++x)
            art.at(x, y) = (static_cast<uint32_t>(128 + (x * 37 + y * 5) % 128) << 24) | ((x * 13) % 256) << 16 |
                           ((y * 23) % 256) << 8 | ((x * y * 3) % 256);
    struct Case {
        const char* name;
        int w, h, flags, col0, cols;
    } cases[] = {
        {"first tile", 2500, 17, 0, 0, 1024},
        {"middle tile", 2500, 17, 0, 1024, 1024},
        {"last, narrower tile", 2500, 17, 0, 2048, 452},
        {"mirrored first tile", 2500, 17, SizedArtKey::FlipH, 0, 1024},
        {"mirrored last tile", 2500, 17, SizedArtKey::FlipH | SizedArtKey::FlipV, 2048, 452},
        {"shrunk columns", 20, 5, SizedArtKey::FlipH, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizedArtKey k = wholeKey(9, art.s, c.w, c.h);
        k.flags = c.flags;
        k.rgba = 0xFF80C0A0u;
        Surface whole(SizedArtCache::build(k, art.s));
        k.col0 = c.col0;
        k.cols = c.cols;
        Surface tile(SizedArtCache::build(k, art.s));
        ASSERT_EQ(tile.s->w, c.cols);
        ASSERT_EQ(tile.s->h, c.h);
        int differ = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.cols; ++x) differ += tile.at(x, y) != whole.at(c.col0 + x, y);
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
