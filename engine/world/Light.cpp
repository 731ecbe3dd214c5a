/*
 * Keeps one program-wide list of enabled lights and one shared settings record. onEnable adds a
 * light, onDisable and the destructor remove it, and the renderers' main light is the first match
 * in the order of enabling.
 */
#include "engine/world/Light.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& lights() {
    // Allocated once and not deleted, so a light destroyed during program exit can still erase
    // itself from a live list.
    static auto* v = new std::vector<Light*>;
    return *v;
}
struct Settings {
    Color ambient = Color::white();
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogEnd = 300.f;
};
Settings& settings() {
    static Settings s;
    return s;
}
}  // namespace

Light::~Light() { std::erase(lights(), this); }
void Light::onEnable() {
    // The search keeps a repeated enable from listing the light twice.
    if (std::find(lights().begin(), lights().end(), this) == lights().end()) lights().push_back(this);
}
void Light::onDisable() { std::erase(lights(), this); }

Light* Light::mainDirectional() {
    for (Light* l : lights())
        if (l->type() == Type::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

Color RenderSettings::ambientLight() { return settings().ambient; }
void RenderSettings::setAmbientLight(Color c) { settings().ambient = c; }
bool RenderSettings::fog() { return settings().fog; }
void RenderSettings::setFog(bool on) { settings().fog = on; }
Color RenderSettings::fogColor() { return settings().fogColor; }
void RenderSettings::setFogColor(Color c) { settings().fogColor = c; }
float RenderSettings::fogEndDistance() { return settings().fogEnd; }
void RenderSettings::setFogEndDistance(float d) { settings().fogEnd = d; }
void RenderSettings::reset() { settings() = Settings{}; }

}  // namespace engine
