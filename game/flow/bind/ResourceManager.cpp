/*
 * Resolves table ids to paths, looks sprites up and empties the cache.
 */
#include "game/flow/bind/ResourceManager.h"

#include "engine/scene/Resources.h"
#include "game/data/tables/GameTableManager.h"

std::string ResourceManager::pathOf(int resourceId) {
    return GameTableManager::instance()->getResourceFullPath(resourceId);
}

std::shared_ptr<engine::Sprite> ResourceManager::getSpriteInAtlas(const std::string& spriteName) {
    for (const auto& atlas : m_spriteAtlas)
        if (atlas)
            if (auto sprite = atlas(spriteName)) return sprite;
    return nullptr;
}

std::shared_ptr<engine::Sprite> ResourceManager::getSprite(const std::string& resPath) {
    // "UI/Icon/Coin" is sought in the atlases as "Coin"; only a miss loads the full path through
    // the cache.
    if (auto sprite = getSpriteInAtlas(TLib::detail::lastPathComponent(resPath))) return sprite;
    return getResource<engine::Sprite>(resPath);
}

void ResourceManager::Dispose(bool disposing) {
    if (!disposing) return;
    // Cleared first: the cache's own shared pointers would keep the resources in use.
    m_resources.clear();
    engine::Resources::unloadUnused();
}
