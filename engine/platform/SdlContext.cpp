#include "engine/platform/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {
bool g_core = false;

// alsa-lib's error handler type (alsa/error.h), declared here so that the
// library is only reached the way SDL reaches it: loaded at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void alsaError(const char* /*file*/, int /*line*/, const char* function, int err, const char* fmt, ...) {
    char text[512] = {};
    if (fmt) {
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(text, sizeof text, fmt, args);
        va_end(args);
    }
    std::string line = "ALSA: ";
    if (function) line += std::string(function) + ": ";
    line += text;
    if (err) line += " (error " + std::to_string(err) + ")";
    Log::debug(line);
}

// Without a sound card alsa-lib prints its complaints straight to the
// terminal, a line for each device SDL probes. They go to the log as detail
// instead; the one line that matters ("Sound is off") is ours.
void quietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;  // no ALSA here: nothing to quiet
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&alsaError);
    // The library stays loaded with the handler in place for SDL's own dlopen.
}
}  // namespace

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
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("Sound is off: no audio driver (") + SDL_GetError() + ")");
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
