/*
 * Sets an image's picture by name; a null image or empty name changes nothing, and a sprite found
 * by the manager wins over the bare name.
 */
#include "game/ui/window/WindowSprites.h"

#include "engine/ui/Image.h"
#include "game/flow/bind/ResourceManager.h"

void WindowSprites::apply(engine::ui::Image* image, const std::string& spriteName) {
    if (!image || spriteName.empty()) return;
    if (ResourceManager::isInstantiated())
        if (auto sprite = ResourceManager::instance()->getSpriteInAtlas(spriteName)) {
            image->setSprite(std::move(sprite));
            return;
        }
    image->setSprite(spriteName);
}
