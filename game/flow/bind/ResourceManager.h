#pragma once
// The game's resource cache: resources by path or by Resource-table id, kept
// under their path for the run. The resource kind is chosen per call (one of
// the kinds TLib::ResourceLoader knows: texts, templates, clips, sprites).
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Texture.h"
#include "framework/core/base/ComponentSingleton.h"
#include "framework/core/console/Console.h"
#include "framework/core/pool/ResourceLoader.h"
#include "framework/core/pool/ResourceManager.h"
#include "game/data/keys/eResource.h"

class ResourceManager : public TLib::ComponentSingleton<ResourceManager> {
public:
    // Searched in order by getSprite (assigned where the manager's object is built).
    std::vector<TLib::SpriteAtlas> m_spriteAtlas;

    // The Resource row's folder joined with its file name; "" for an unknown id.
    static std::string pathOf(int resourceId);

    template <class R>
    std::shared_ptr<R> getResource(const std::string& resPath) {
        return loadResource<R>(resPath);
    }
    template <class R>
    std::shared_ptr<R> getResource(int resourceId) {
        return getResource<R>(pathOf(resourceId));
    }
    template <class R>
    std::shared_ptr<R> getResource(eResource resourceId) {
        return getResource<R>(static_cast<int>(resourceId));
    }

    // Cached: the resource as an R (null when cached as another kind). Else
    // loads and caches it, or logs "{0} is not found" and returns null.
    template <class R>
    std::shared_ptr<R> loadResource(const std::string& resPath) {
        auto it = m_resources.find(resPath);
        if (it != m_resources.end()) {
            if (it->second.type != std::type_index(typeid(R))) return nullptr;
            return std::static_pointer_cast<R>(it->second.resource);
        }
        std::shared_ptr<R> loaded = resPath.empty() ? nullptr : TLib::ResourceLoader<R>::load(resPath);
        if (!loaded) {
            TLib::Console::error("{0} is not found", resPath);
            return nullptr;
        }
        m_resources.insert_or_assign(resPath, Entry{std::type_index(typeid(R)), loaded});
        return loaded;
    }

    // A clone of the template under parent (the top of the active scene when
    // null), named exactly like the template; its component R, or null.
    template <class R>
    R* instantiate(const std::string& resPath, engine::Entity* parent = nullptr) {
        auto prototype = getResource<engine::Entity>(resPath);
        if (!prototype) return nullptr;
        engine::Entity* clone = TLib::ResourceLoader<engine::Entity>::instantiate(resPath, *prototype, parent);
        if (!clone) return nullptr;
        if constexpr (std::is_same_v<R, engine::Entity>) return clone;
        else return clone->getComponent<R>();
    }
    template <class R>
    R* instantiate(int resourceId, engine::Entity* parent = nullptr) {
        return instantiate<R>(pathOf(resourceId), parent);
    }
    template <class R>
    R* instantiate(eResource resourceId, engine::Entity* parent = nullptr) {
        return instantiate<R>(static_cast<int>(resourceId), parent);
    }

    // The sprite named like the path's last component from the first atlas
    // that has it, else the sprite loaded from the path.
    std::shared_ptr<engine::Sprite> getSprite(const std::string& resPath);
    // The sprite of that name from the first atlas that has it, or null.
    std::shared_ptr<engine::Sprite> getSpriteInAtlas(const std::string& spriteName);

    bool isCached(const std::string& resPath) const { return m_resources.count(resPath) != 0; }

    virtual void Dispose() { Dispose(true); }

protected:
    // Empties the cache and lets the engine release what nothing holds any more.
    virtual void Dispose(bool disposing);

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> resource;
    };
    std::unordered_map<std::string, Entry> m_resources;
};
