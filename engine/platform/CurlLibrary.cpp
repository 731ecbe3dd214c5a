/*
 * Opens a libcurl shared library by file name, fills a table of function pointers from it and
 * keeps the outcome for the life of the process. get() looks the name up under a lock and calls
 * load() on a miss; load() resolves the symbols and runs the global initialisation before the
 * table is handed out.
 */
#include "engine/platform/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::platform {

namespace {

std::string dlText() {
    // dlerror() gives null when no failure is pending, and a std::string cannot be built from
    // null.
    const char* e = dlerror();
    return e ? e : "unknown error";
}

template <typename Fn>
bool resolve(void* lib, const char* name, Fn& out, std::string& error) {
    // Clears an error left by an earlier call, so the text read below belongs to this symbol.
    dlerror();
    void* sym = dlsym(lib, name);
    if (!sym) {
        error = dlText();
        return false;
    }
    out = reinterpret_cast<Fn>(sym);
    return true;
}

std::unique_ptr<CurlLibrary> load(const std::string& fileName) {
    // RTLD_NOW makes an unresolvable function fail here rather than at its first call; RTLD_LOCAL
    // keeps the symbols out of the lookup of other libraries.
    void* lib = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        Log::error("libcurl could not be loaded: " + dlText() + ": web requests fail");
        return nullptr;
    }
    auto c = std::make_unique<CurlLibrary>();
    std::string error;
    // The chain stops at the first missing symbol, so error names that one.
    const bool all = resolve(lib, "curl_global_init", c->globalInit, error) &&
                     resolve(lib, "curl_multi_init", c->multiInit, error) &&
                     resolve(lib, "curl_multi_cleanup", c->multiCleanup, error) &&
                     resolve(lib, "curl_multi_add_handle", c->multiAddHandle, error) &&
                     resolve(lib, "curl_multi_remove_handle", c->multiRemoveHandle, error) &&
                     resolve(lib, "curl_multi_perform", c->multiPerform, error) &&
                     resolve(lib, "curl_multi_info_read", c->multiInfoRead, error) &&
                     resolve(lib, "curl_easy_init", c->easyInit, error) &&
                     resolve(lib, "curl_easy_cleanup", c->easyCleanup, error) &&
                     resolve(lib, "curl_easy_setopt", c->easySetopt, error) &&
                     resolve(lib, "curl_easy_getinfo", c->easyGetinfo, error) &&
                     resolve(lib, "curl_easy_strerror", c->easyStrerror, error) &&
                     resolve(lib, "curl_slist_append", c->slistAppend, error) &&
                     resolve(lib, "curl_slist_free_all", c->slistFreeAll, error);
    if (!all) {
        Log::error("libcurl could not be loaded: " + error + ": web requests fail");
        dlclose(lib);
        return nullptr;
    }
    if (c->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        // Its TLS back end may hold on to what it set up: the library stays mapped.
        Log::error("libcurl could not be initialised: web requests fail");
        return nullptr;
    }
    return c;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(const std::string& fileName) {
    // One attempt per file name: a library that failed is not retried and logs once.
    static std::mutex mutex;
    static auto* loaded = new std::map<std::string, std::unique_ptr<CurlLibrary>>;
    std::lock_guard lock(mutex);
    auto it = loaded->find(fileName);
    // load() runs under the lock: a second thread asking for the same name waits, then finds the
    // entry, null or not.
    if (it == loaded->end()) it = loaded->emplace(fileName, load(fileName)).first;
    return it->second.get();
}

}  // namespace engine::platform
