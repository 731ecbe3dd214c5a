#include "engine/world/Material.h"

namespace engine {

float Material::getFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.f : it->second;
}

Color Material::getColor(const std::string& name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::white() : it->second;
}

}  // namespace engine
