#pragma once
// How the resource cache and the pools load each kind of engine resource by
// path, synchronously or on a later frame:
//   engine::TextAsset  - text resources (the engine's own asynchronous load)
//   engine::Entity     - a template: its tree built detached, never woken,
//                        kept as the prototype that clones are made from
//   engine::AudioClip  - sounds
//   engine::Sprite     - an image file at the path, as the sprite of its file name
// Kinds the engine has no asynchronous load for go through its queue of
// asynchronous loads, so loads of every kind complete on a later frame in
// the order they were started.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace TLib {

// An asynchronous load and, once it is done, its result (null when missing).
template <class R>
struct ResourceLoad {
    std::shared_ptr<engine::AsyncOperation> operation;
    std::shared_ptr<std::shared_ptr<R>> result = std::make_shared<std::shared_ptr<R>>();
};

namespace detail {
// An operation completed on the next frame with the synchronous load's result.
std::shared_ptr<engine::AsyncOperation> completeNextFrame(std::function<void()> load);
// The part of a path after its last '/'.
std::string lastPathComponent(const std::string& path);
}  // namespace detail

template <class R>
struct ResourceLoader;

template <>
struct ResourceLoader<engine::TextAsset> {
    static std::shared_ptr<engine::TextAsset> load(const std::string& path) {
        return std::const_pointer_cast<engine::TextAsset>(engine::Resources::loadText(path));
    }
    static ResourceLoad<engine::TextAsset> loadAsync(const std::string& path) {
        ResourceLoad<engine::TextAsset> l;
        auto request = engine::Resources::loadTextAsync(path);
        auto result = l.result;
        request->onCompleted([result](engine::AsyncOperation& op) {
            *result = std::const_pointer_cast<engine::TextAsset>(static_cast<engine::ResourceRequest&>(op).asset());
        });
        l.operation = request;
        return l;
    }
};

template <>
struct ResourceLoader<engine::Entity> {
    static std::shared_ptr<engine::Entity> load(const std::string& path);
    static ResourceLoad<engine::Entity> loadAsync(const std::string& path);
    // A clone of the template at `path` under `parent` (the active scene when
    // null), named exactly like the prototype; null when the path has no template.
    static engine::Entity* instantiate(const std::string& path, const engine::Entity& prototype,
                                       engine::Entity* parent);
};

template <>
struct ResourceLoader<engine::AudioClip> {
    static std::shared_ptr<engine::AudioClip> load(const std::string& path) { return engine::AudioClip::load(path); }
    static ResourceLoad<engine::AudioClip> loadAsync(const std::string& path);
};

template <>
struct ResourceLoader<engine::Sprite> {
    static std::shared_ptr<engine::Sprite> load(const std::string& path);
    static ResourceLoad<engine::Sprite> loadAsync(const std::string& path);
};

}  // namespace TLib
