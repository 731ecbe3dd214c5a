#pragma once
// A light. The 2D renderers use the first enabled directional light: lit
// sprites (SpriteRenderer::lit) are multiplied by its colour times its
// intensity. RenderSettings holds the scene-wide ambient light and fog;
// the renderers tint the camera's background with the fog colour while fog
// is on. Headless runs keep every value for tests to read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Clone.h"

namespace engine {

class Light : public Cloneable<Light> {
public:
    enum class Type { Directional, Point };
    ~Light() override;
    void onEnable() override;
    void onDisable() override;

    // The first enabled directional light, or null.
    static Light* mainDirectional();

    Type type() const { return m_type; }
    void setType(Type t) { m_type = t; }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    float intensity() const { return m_intensity; }
    void setIntensity(float i) { m_intensity = i; }

private:
    Type m_type = Type::Directional;
    Color m_color = Color::white();
    float m_intensity = 1.f;
};

class RenderSettings {
public:
    static Color ambientLight();
    static void setAmbientLight(Color c);
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color c);
    static float fogEndDistance();
    static void setFogEndDistance(float d);
    // Back to white ambient, no fog (a fresh world).
    static void reset();
};

}  // namespace engine
