/*
 * Reads material properties with fallbacks, 0 for floats and white for colours, and keeps a
 * program-wide table of materials shared by name.
 */
#include "engine/world/Material.h"

namespace engine {

float Material::getFloat(const std::string& name) const {
    // Uses find, since operator[] would add the name and make hasProperty true.
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.f : it->second;
}

Color Material::getColor(const std::string& name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::white() : it->second;
}

}  // namespace engine

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Material>>& namedMaterials() {
    static auto* m = new std::map<std::string, std::shared_ptr<Material>>;
    return *m;
}
}  // namespace

std::shared_ptr<Material> Material::named(const std::string& name, const std::string& shaderName) {
    auto& all = namedMaterials();
    auto it = all.find(name);
    if (it != all.end()) return it->second;
    auto m = create(shaderName);
    all.emplace(name, m);
    return m;
}

// Materials still held elsewhere live on, but named then makes new ones.
void Material::clearNamed() { namedMaterials().clear(); }

}  // namespace engine
