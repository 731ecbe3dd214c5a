#pragma once
// Small pixel helpers on SDL surfaces, shared by the text, sprite, capture
// and art-cache code. Everything works on ARGB8888 (one 32-bit word a pixel,
// alpha in the top byte), the software renderer's native format, so blits
// between these surfaces take SDL's fast paths.
#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace engine::sdl {

constexpr uint32_t packArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

// A new, empty ARGB8888 surface (at least 1 x 1), or null.
SDL_Surface* newArgbSurface(int w, int h);
// A new ARGB8888 copy, or null.
SDL_Surface* toArgb(SDL_Surface* src);

// A resample of a part of src (x, y, w, h in source pixels, clamped to the
// surface) to dw x dh: an area average where it shrinks, bilinear where it
// grows, in premultiplied alpha so transparent pixels leave no dark fringe.
SDL_Surface* resampleSurface(SDL_Surface* src, int x, int y, int w, int h, int dw, int dh);
// The whole surface to w x h.
SDL_Surface* resizeSurface(SDL_Surface* src, int w, int h);
// Resamples a part of src into a rectangle of dst (replacing those pixels).
void resampleInto(SDL_Surface* dst, int dx, int dy, int dw, int dh, SDL_Surface* src, int sx, int sy, int sw, int sh);
// The same for the output rows [r0, r1) of that rectangle only (the same pixels as the whole would give), so
// the rows of one large picture can be shared out between threads.
void resampleRowsInto(SDL_Surface* dst, int dx, int dy, int dw, int dh, SDL_Surface* src, int sx, int sy, int sw,
                      int sh, int r0, int r1);
// Mirrors an ARGB8888 surface in place.
void flipSurface(SDL_Surface* s, bool horizontal, bool vertical);
// Multiplies the channels of an ARGB8888 surface by a tint (0..1).
void tintSurface(SDL_Surface* s, float r, float g, float b, float a);
// The same with 8-bit factors, rounding as SDL's colour and alpha modulation do.
void modulateSurface(SDL_Surface* s, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// src turned by an angle (radians, clockwise on screen since rows grow
// downwards) about its centre, into a new surface that holds the whole
// turned picture, sampled bilinearly with soft edges.
SDL_Surface* rotateSurface(SDL_Surface* src, float angle);

// rotateSurface() in steps, so the rows of one large turned picture can be shared out between threads: the
// turned box (made clear) and the source premultiplied once, then its rows [r0, r1), each independent of the
// others, then the finished surface. The source may go once the turn is made.
class SurfaceTurn {
public:
    SurfaceTurn(SDL_Surface* src, float angle);
    ~SurfaceTurn();
    SurfaceTurn(const SurfaceTurn&) = delete;
    SurfaceTurn& operator=(const SurfaceTurn&) = delete;

    // Rows of the turned box (0 when it could not be made).
    int height() const;
    void turnRows(int r0, int r1);
    // The turned picture, now the caller's (null when it could not be made).
    SDL_Surface* release();

private:
    struct Source;
    std::unique_ptr<Source> m_src;
    SDL_Surface* m_dst = nullptr;
    float m_cos = 1, m_sin = 0;
};

}  // namespace engine::sdl
