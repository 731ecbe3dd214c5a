#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <limits>

#include "engine/platform/SdlContext.h"

namespace engine {

std::shared_ptr<Texture2D> decodeImage(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    if (!sdl::SdlContext::ensureCore()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        const uint8_t* p = pixels + static_cast<size_t>(row) * rgba->pitch;
        const int y = rgba->h - 1 - row;  // textures count rows from the bottom
        for (int x = 0; x < rgba->w; ++x, p += 4)
            texture->setPixel(x, y, Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f});
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->apply();
    return texture;
}

}  // namespace engine
