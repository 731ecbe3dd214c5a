/*
 * Keeps scene builders by name and replaces the active scene through a single pending slot. load
 * and loadAsync only fill the slot, and refuse while it is taken; applyPending empties it, has
 * loadImmediately build the scene and then completes the operation, if there is one. stepAsync
 * only moves the progress of an asynchronous load.
 */
#include "engine/scene/SceneLoader.h"

#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    uint64_t frame = 0;
};
struct LoaderState {
    std::map<std::string, SceneFn> scenes;
    std::optional<Pending> pending;
    Event<const std::string&> loaded;
};
// Made on first use, because scenes can register during static initialisation, before this source
// file's own statics would be ready.
LoaderState& ls() {
    static auto* s = new LoaderState;
    return *s;
}
}  // namespace

void SceneLoader::registerScene(const std::string& name, SceneFn fn) { ls().scenes[name] = std::move(fn); }
void SceneLoader::unregisterScene(const std::string& name) { ls().scenes.erase(name); }
SceneFn SceneLoader::builder(const std::string& name) {
    auto it = ls().scenes.find(name);
    return it == ls().scenes.end() ? SceneFn() : it->second;
}
bool SceneLoader::exists(const std::string& name) { return ls().scenes.count(name) > 0; }
std::vector<std::string> SceneLoader::names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (auto& [n, f] : ls().scenes) out.push_back(n);
    return out;
}

bool SceneLoader::load(const std::string& name) {
    if (!exists(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    if (ls().pending) {
        Log::warning("Scene '" + name + "' not loaded: '" + ls().pending->name + "' is still loading");
        return false;
    }
    ls().pending = Pending{name, nullptr, Time::frameCount()};
    return true;
}

std::shared_ptr<AsyncOperation> SceneLoader::loadAsync(const std::string& name) {
    if (!exists(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return nullptr;
    }
    if (ls().pending) {
        Log::warning("Scene '" + name + "' not loaded: '" + ls().pending->name + "' is still loading");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    ls().pending = Pending{name, op, Time::frameCount()};
    return op;
}

bool SceneLoader::isLoading() { return ls().pending.has_value(); }

std::string SceneLoader::activeSceneName() {
    Scene* s = World::instance().activeScene();
    return s ? s->name() : std::string();
}

Event<const std::string&>& SceneLoader::sceneLoaded() { return ls().loaded; }

void SceneLoader::stepAsync() {
    auto& p = ls().pending;
    // Stays at 0.9 until the scene is applied; a synchronous load has no operation to report on.
    if (p && p->op && Time::frameCount() > p->frame) p->op->setProgress(0.9f);
}

void SceneLoader::loadImmediately(const std::string& name) {
    auto it = ls().scenes.find(name);
    if (it == ls().scenes.end()) {
        Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    auto& world = World::instance();
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    world.replaceActiveScene(std::move(scene));
    // The new scene is active while it is built, so instantiations land in it.
    SceneFn fn = it->second;
    fn(*raw);
    ls().loaded.invoke(name);
}

void SceneLoader::applyPending() {
    auto& p = ls().pending;
    if (!p) return;
    // An asynchronous load reports progress on at least one later frame first.
    if (p->op && Time::frameCount() < p->frame + 2) return;
    Pending job = std::move(*p);
    // The slot is freed before the build, so the builder or a sceneLoaded listener can ask for the
    // next scene. The moved job keeps the name and the operation alive meanwhile.
    p.reset();
    loadImmediately(job.name);
    if (job.op) job.op->complete();
}

// Drops only the waiting load; registered scenes and listeners stay.
void SceneLoader::reset() { ls().pending.reset(); }

}  // namespace engine
