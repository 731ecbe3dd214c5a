#pragma once
// A sprite in the world: drawn through the camera at its entity's position,
// rotation and scale, tinted by its colour, in sorting order. Its world size
// is the sprite's pixel size over the art's pixels per unit.
#include <memory>
#include <string>

#include "engine/scene/Clone.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }
    // A sprite of the art table by name ("" clears it).
    void setSprite(const std::string& name);
    std::string spriteName() const;

    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    bool flipY() const { return m_flipY; }
    void setFlipX(bool v) { m_flipX = v; }
    void setFlipY(bool v) { m_flipY = v; }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false, m_flipY = false;
    int m_sortingOrder = 0;
};

}  // namespace engine
