/*
 * Turns sprite names into shared sprites and back; a renderer without a sprite reports an empty
 * name.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/render/Texture.h"

namespace engine {

void SpriteRenderer::setSprite(const std::string& name) { m_sprite = name.empty() ? nullptr : Sprite::named(name); }
std::string SpriteRenderer::spriteName() const { return m_sprite ? m_sprite->name() : std::string(); }

}  // namespace engine
