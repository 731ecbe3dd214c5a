#pragma once
// A sprite in the world: drawn through the camera at its entity's position,
// rotation and scale, tinted by its colour, in sorting order. Its world size
// is the sprite's pixel size over the art's pixels per unit.
//
// A material, when set, colours it by its shader name:
//   "Gradient"  a vertical gradient, "_Color2" at the top, "_Color" at the bottom
//               (the art only gives the size);
//   "Water"     the same from "_WaterColorGradientStart" (top) to
//               "_WaterColorGradientEnd" (bottom);
//   "LightRay"  tinted by "_Color1";
//   "Glow"      tinted by "_Color", its alpha times "_Power" (clamped to 0..1);
//   any other   tinted by "_Color" when the material has it.
// Lit sprites (the default) are also multiplied by the main directional
// light's colour; gradient and water materials are never lit.
#include <memory>
#include <string>

#include "engine/scene/Clone.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Material;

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
    const std::shared_ptr<Material>& material() const { return m_material; }
    void setMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }
    bool lit() const { return m_lit; }
    void setLit(bool v) { m_lit = v; }

private:
    std::shared_ptr<Material> m_material;
    bool m_lit = true;
    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false, m_flipY = false;
    int m_sortingOrder = 0;
};

}  // namespace engine
