#include "engine/render/sdl/SurfaceOps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

SDL_Surface* toRgba(SDL_Surface* src) {
    if (!src) return nullptr;
    return SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);
}

SDL_Surface* resizeSurface(SDL_Surface* srcIn, int w, int h) {
    if (!srcIn || w <= 0 || h <= 0) return nullptr;
    SDL_Surface* src = toRgba(srcIn);
    if (!src) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!dst) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    const double sx = static_cast<double>(src->w) / w, sy = static_cast<double>(src->h) / h;
    auto* sp = static_cast<const uint8_t*>(src->pixels);
    auto* dp = static_cast<uint8_t*>(dst->pixels);
    for (int y = 0; y < h; ++y) {
        double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            double x0 = x * sx, x1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            // Box filter: every source pixel weighted by its overlap with the target pixel.
            int iy0 = static_cast<int>(y0), iy1 = std::min(src->h, static_cast<int>(std::ceil(y1)));
            int ix0 = static_cast<int>(x0), ix1 = std::min(src->w, static_cast<int>(std::ceil(x1)));
            for (int yy = iy0; yy < iy1; ++yy) {
                double wy = std::min<double>(yy + 1, y1) - std::max<double>(yy, y0);
                for (int xx = ix0; xx < ix1; ++xx) {
                    double wx = std::min<double>(xx + 1, x1) - std::max<double>(xx, x0);
                    const uint8_t* p = sp + yy * src->pitch + xx * 4;
                    double a = p[3] / 255.0, k = wx * wy;
                    acc[0] += p[0] * a * k;
                    acc[1] += p[1] * a * k;
                    acc[2] += p[2] * a * k;
                    acc[3] += a * k;
                    area += k;
                }
            }
            uint8_t* o = dp + y * dst->pitch + x * 4;
            double a = area > 0 ? acc[3] / area : 0;
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(acc[3] > 0 ? std::clamp(acc[c] / acc[3], 0.0, 255.0) : 0);
            o[3] = static_cast<uint8_t>(std::clamp(a * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    SDL_FreeSurface(src);
    return dst;
}

void flipSurface(SDL_Surface* s, bool horizontal, bool vertical) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ABGR8888) return;
    auto* px = static_cast<uint8_t*>(s->pixels);
    if (horizontal)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(px + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    if (vertical) {
        std::vector<uint8_t> tmp(static_cast<size_t>(s->w) * 4);
        for (int y = 0; y < s->h / 2; ++y) {
            uint8_t* a = px + y * s->pitch;
            uint8_t* b = px + (s->h - 1 - y) * s->pitch;
            std::copy_n(a, tmp.size(), tmp.data());
            std::copy_n(b, tmp.size(), a);
            std::copy_n(tmp.data(), tmp.size(), b);
        }
    }
}

void tintSurface(SDL_Surface* s, float r, float g, float b, float a) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ABGR8888) return;
    const float k[4] = {r, g, b, a};
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = px + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            for (int c = 0; c < 4; ++c) row[x * 4 + c] = static_cast<uint8_t>(std::clamp(row[x * 4 + c] * k[c], 0.f, 255.f));
    }
}

void blendInto(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    if (!dst || !src) return;
    auto* dp = static_cast<uint8_t*>(dst->pixels);
    auto* sp = static_cast<const uint8_t*>(src->pixels);
    for (int y = 0; y < src->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        for (int x = 0; x < src->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            const uint8_t* s = sp + y * src->pitch + x * 4;
            uint8_t* d = dp + dy * dst->pitch + dx * 4;
            float sa = s[3] / 255.f, da = d[3] / 255.f;
            float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(oa > 0 ? (s[c] * sa + d[c] * da * (1 - sa)) / oa : 0);
            d[3] = static_cast<uint8_t>(oa * 255.f + 0.5f);
        }
    }
}

}  // namespace engine::sdl
