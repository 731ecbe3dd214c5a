#pragma once
// Scenes registered by name; loads are single-mode (everything but the
// persistent root goes). A synchronous load is applied at the end of the
// frame; an asynchronous one reports progress below 1 on later frames, then
// is applied at the end of a frame and completes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class Scene;
using SceneFn = std::function<void(Scene&)>;

class SceneLoader {
public:
    static void registerScene(const std::string& name, SceneFn fn);
    static void unregisterScene(const std::string& name);
    // The builder registered under the name; empty when there is none.
    static SceneFn builder(const std::string& name);
    static bool exists(const std::string& name);
    static std::vector<std::string> names();

    // False (logged) when the scene is not registered.
    static bool load(const std::string& name);
    static std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);
    static bool isLoading();
    static std::string activeSceneName();

    // Raised after a scene was loaded and its roots woke.
    static Event<const std::string&>& sceneLoaded();

    // Called by the application.
    static void stepAsync();  // advances pending asynchronous loads (routine phase)
    static void applyPending();  // end of frame
    static void reset();
    // Loads at once (start-up, tests): unload, build, wake.
    static void loadImmediately(const std::string& name);
};

#ifndef WM_CONCAT
#define WM_CONCAT_INNER(a, b) a##b
#define WM_CONCAT(a, b) WM_CONCAT_INNER(a, b)
#endif

struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneFn fn) { SceneLoader::registerScene(name, std::move(fn)); }
};
#define WM_SCENE(name, ...) static ::engine::SceneRegistrar WM_CONCAT(wmScene_, __COUNTER__)(name, __VA_ARGS__)

}  // namespace engine
