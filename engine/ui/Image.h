#pragma once
// An image: a sprite by name (or a generated sprite), tinted by the colour,
// optionally filled only in part (gauges, timers).
#include <memory>
#include <string>

#include "engine/scene/Clone.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Cloneable<Image, Graphic> {
public:
    // The art-table name of the sprite; "" without one.
    std::string spriteName() const;
    void setSprite(const std::string& name);
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

    ImageType type() const { return m_type; }
    void setType(ImageType t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod m) { m_fillMethod = m; }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float v) { m_fillAmount = math::clamp01(v); }

private:
    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.f;
};

}  // namespace engine::ui
