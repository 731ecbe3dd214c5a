/*
 * Loads templates, clips and sprites by path. The asynchronous versions queue the matching
 * synchronous load and hand back the operation with a shared result slot, which the queued
 * function fills when it runs, so the slot is worth reading only once the operation is done.
 */
#include "framework/core/pool/ResourceLoader.h"

#include "engine/scene/Templates.h"

namespace TLib {

namespace detail {

std::shared_ptr<engine::AsyncOperation> completeNextFrame(std::function<void()> load) {
    // The engine's queue, so every kind completes in the order it was started.
    return engine::Resources::loadAsync(std::move(load));
}

std::string lastPathComponent(const std::string& path) {
    // "ui/icons/coin" gives "coin"; a path without a slash is returned whole, and one ending in a
    // slash gives an empty string.
    size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

template <class R>
ResourceLoad<R> loadNextFrame(const std::string& path) {
    ResourceLoad<R> l;
    auto result = l.result;
    // The function holds its own pointer to the slot, so filling it stays valid even if the caller
    // has dropped the ResourceLoad.
    l.operation = completeNextFrame([result, path] { *result = ResourceLoader<R>::load(path); });
    return l;
}

}  // namespace detail

std::shared_ptr<engine::Entity> ResourceLoader<engine::Entity>::load(const std::string& path) {
    auto tree = engine::Templates::build(path);
    return tree ? std::shared_ptr<engine::Entity>(std::move(tree)) : nullptr;
}

ResourceLoad<engine::Entity> ResourceLoader<engine::Entity>::loadAsync(const std::string& path) {
    return detail::loadNextFrame<engine::Entity>(path);
}

engine::Entity* ResourceLoader<engine::Entity>::instantiate(const std::string& path, const engine::Entity& prototype,
                                                            engine::Entity* parent) {
    if (!engine::Templates::exists(path)) return nullptr;
    engine::Entity* clone = engine::instantiate(path, parent);
    if (clone) clone->setName(prototype.name());
    return clone;
}

ResourceLoad<engine::AudioClip> ResourceLoader<engine::AudioClip>::loadAsync(const std::string& path) {
    return detail::loadNextFrame<engine::AudioClip>(path);
}

std::shared_ptr<engine::Sprite> ResourceLoader<engine::Sprite>::load(const std::string& path) {
    // resolve() only tests that the image exists; the sprite is looked up by file name alone, so
    // a/coin and b/coin ask for the same name.
    if (!engine::Resources::resolve(path, {".png"})) return nullptr;
    return engine::Sprite::named(detail::lastPathComponent(path));
}

ResourceLoad<engine::Sprite> ResourceLoader<engine::Sprite>::loadAsync(const std::string& path) {
    return detail::loadNextFrame<engine::Sprite>(path);
}

}  // namespace TLib
