#pragma once
// Base of everything drawn on a canvas: colour, material, ray-cast target.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    void awake() override;

    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    float alpha() const { return m_color.a; }
    void setAlpha(float a) { m_color.a = a; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool v) { m_raycastTarget = v; }
    const std::shared_ptr<Material>& material() const { return m_material; }
    void setMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Colour with the alpha of the canvas groups above multiplied in: what is drawn.
    Color drawColor() const;

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
};

}  // namespace engine::ui
