#include "engine/platform/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
bool g_core = false;
}

bool SdlContext::ensureCore() {
    if (g_core) return true;
    // Touch input reaches us as finger events; the synthetic mouse copies would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(0) != 0) {
        Log::error(std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error(std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::warning(std::string("IMG_Init: ") + IMG_GetError());
    g_core = true;
    return true;
}

bool SdlContext::ensureVideo() {
    if (!ensureCore()) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning(std::string("No video: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlContext::ensureAudio() {
    if (!ensureCore()) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlContext::quitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void SdlContext::quitAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlContext::quitAll() {
    SDL_Quit();
    g_core = false;
}

}  // namespace engine::sdl
