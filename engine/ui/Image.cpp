/*
 * Maps sprite names to shared sprites and back; an empty name removes the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"

namespace engine::ui {

std::string Image::spriteName() const { return m_sprite ? m_sprite->name() : std::string(); }

void Image::setSprite(const std::string& name) { m_sprite = name.empty() ? nullptr : Sprite::named(name); }

}  // namespace engine::ui
