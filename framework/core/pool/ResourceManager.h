#pragma once
// A cache of resources loaded by path, one per deriving class T. A resource
// is loaded the first time it is asked for and kept under its path until the
// manager is disposed; a path that failed to load is never cached. R is one
// of the kinds ResourceLoader knows (texts, templates, clips, sprites).
//
// Every asynchronous request gets its callback exactly once: at once when
// the path is cached, on completion when it is loading (however many
// requests wait for it), and with null when the load found nothing.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/render/Texture.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ResourceLoader.h"

namespace TLib {

// A sprite atlas: the sprite of a name, or null. The engine has no atlas
// asset of its own yet, so an atlas is any look-up by sprite name.
using SpriteAtlas = std::function<std::shared_ptr<engine::Sprite>(const std::string& spriteName)>;

template <class T>
class ResourceManager : public ComponentSingleton<T> {
public:
    // Searched in order by getSprite (assigned where the manager's object is built).
    std::vector<SpriteAtlas> m_spriteAtlas;

    virtual void Dispose() { Dispose(true); }

    // Null when missing ("{0} is not found"), when cached as another kind,
    // or while its asynchronous load is running (no log for those two).
    template <class R>
    std::shared_ptr<R> getResource(const std::string& resPath) {
        auto it = m_resources.find(resPath);
        if (it != m_resources.end()) {
            const Entry& e = it->second;
            if (!e.resource || e.type != std::type_index(typeid(R))) return nullptr;
            return std::static_pointer_cast<R>(e.resource);
        }
        std::shared_ptr<R> loaded = ResourceLoader<R>::load(resPath);
        if (!loaded) {
            Console::error("{0} is not found", resPath);
            return nullptr;
        }
        m_resources.insert_or_assign(resPath, Entry{std::type_index(typeid(R)), loaded, nullptr});
        return loaded;
    }

    template <class R>
    void getResourceAsync(const std::string& resPath, std::function<void(std::shared_ptr<R>)> callback) {
        auto deliver = [callback = std::move(callback)](const std::shared_ptr<void>& resource, std::type_index type) {
            if (!callback) return;
            callback(resource && type == std::type_index(typeid(R)) ? std::static_pointer_cast<R>(resource) : nullptr);
        };
        auto it = m_resources.find(resPath);
        if (it != m_resources.end()) {
            Entry& e = it->second;
            if (e.resource) deliver(e.resource, e.type);
            else e.waiting->push_back(std::move(deliver));
            return;
        }
        auto waiting = std::make_shared<std::vector<Waiter>>();
        waiting->push_back(std::move(deliver));
        m_resources.insert_or_assign(resPath, Entry{std::type_index(typeid(R)), nullptr, waiting});

        ResourceLoad<R> load = ResourceLoader<R>::loadAsync(resPath);
        std::weak_ptr<int> alive = m_alive;
        auto result = load.result;
        load.operation->onCompleted([this, alive, resPath, waiting, result](engine::AsyncOperation&) {
            const std::type_index type(typeid(R));
            std::shared_ptr<void> resource = *result;
            if (!alive.expired()) {
                auto found = m_resources.find(resPath);
                // Only the load that made this mark may settle it (a dispose may have come between).
                if (found != m_resources.end() && found->second.waiting == waiting) {
                    if (resource) found->second = Entry{type, resource, nullptr};
                    else m_resources.erase(found);
                }
            }
            if (!resource) Console::error("{0} is not found", resPath);
            auto callbacks = std::move(*waiting);
            for (auto& cb : callbacks) cb(resource, type);
        });
    }

    // A clone of the template at resPath, named exactly like the template,
    // under parent (the top of the active scene when null); its R, or null.
    template <class R>
    R* instantiate(const std::string& resPath, engine::Entity* parent = nullptr) {
        auto prototype = getResource<engine::Entity>(resPath);
        if (!prototype) return nullptr;
        engine::Entity* clone = ResourceLoader<engine::Entity>::instantiate(resPath, *prototype, parent);
        if (!clone) return nullptr;
        if constexpr (std::is_same_v<R, engine::Entity>) return clone;
        else return clone->getComponent<R>();
    }

    // The sprite named by the last component of resPath from the first atlas
    // that has it; otherwise the sprite loaded from resPath.
    std::shared_ptr<engine::Sprite> getSprite(const std::string& resPath) {
        const std::string name = detail::lastPathComponent(resPath);
        for (const auto& atlas : m_spriteAtlas)
            if (atlas)
                if (auto sprite = atlas(name)) return sprite;
        return getResource<engine::Sprite>(resPath);
    }

    bool isCached(const std::string& resPath) const { return m_resources.count(resPath) != 0; }

protected:
    // Empties the cache and lets the engine release what nothing holds any more.
    virtual void Dispose(bool disposing) {
        if (!disposing) return;
        m_resources.clear();
        engine::Resources::unloadUnused();
    }

private:
    using Waiter = std::function<void(const std::shared_ptr<void>&, std::type_index)>;
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> resource;  // null while loading
        std::shared_ptr<std::vector<Waiter>> waiting;  // the callbacks of a running load
    };

    std::unordered_map<std::string, Entry> m_resources;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace TLib
