#pragma once
// Small pixel helpers on SDL surfaces, shared by the text, sprite and capture code.
#include <cstdint>

struct SDL_Surface;

namespace engine::sdl {

// A new ABGR8888 copy (bytes R, G, B, A in memory), or null.
SDL_Surface* toRgba(SDL_Surface* src);
// An area-averaged (premultiplied) resize to w x h, ABGR8888; null on failure.
SDL_Surface* resizeSurface(SDL_Surface* src, int w, int h);
// Mirrors an ABGR8888 surface in place.
void flipSurface(SDL_Surface* s, bool horizontal, bool vertical);
// Multiplies the colour channels of an ABGR8888 surface by a tint (0..1).
void tintSurface(SDL_Surface* s, float r, float g, float b, float a);
// Copies src into dst at (x, y) with alpha blending (both ABGR8888).
void blendInto(SDL_Surface* dst, SDL_Surface* src, int x, int y);

}  // namespace engine::sdl
