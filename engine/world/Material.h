#pragma once
// A material: a shader by name and named colour and float properties. The
// renderers read what they understand; the headless front end keeps the
// values so tests can read them.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material : public Object {
public:
    explicit Material(std::string shaderName = "Default") : m_shader(std::move(shaderName)) {}
    static std::shared_ptr<Material> create(std::string shaderName) {
        return std::make_shared<Material>(std::move(shaderName));
    }
    // A material shared by name for the run, the way one material asset is
    // used by every renderer and script that names it; made with the shader
    // on first use (a later call's shader is ignored).
    static std::shared_ptr<Material> named(const std::string& name, const std::string& shaderName = "Default");
    // Drops the shared materials (a fresh world).
    static void clearNamed();

    const std::string& shaderName() const { return m_shader; }
    bool hasProperty(const std::string& name) const { return m_floats.count(name) || m_colors.count(name); }
    float getFloat(const std::string& name) const;
    void setFloat(const std::string& name, float value) { m_floats[name] = value; }
    bool hasColor(const std::string& name) const { return m_colors.count(name) != 0; }
    bool hasFloat(const std::string& name) const { return m_floats.count(name) != 0; }
    Color getColor(const std::string& name) const;
    void setColor(const std::string& name, Color value) { m_colors[name] = value; }
    // "_Color", the main colour.
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

private:
    std::string m_shader;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
};

}  // namespace engine
