/*
 * Finds fonts by name and keeps each one found, so a repeated request skips the existence check.
 * That check is a single function shared by the whole program, and the default one reads the JSON
 * font map on every call.
 */
#include "game/data/text/FontManager.h"

#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"

namespace {
bool fontMapHas(const std::string& resourcePath) {
    auto asset = engine::Resources::loadText("Font/fonts");
    if (!asset) return false;
    auto json = engine::json::parse(asset->text, nullptr);
    if (!json || !json->is_object()) return false;
    // "Font/Abc" gives "Abc"; without a slash, npos + 1 wraps to 0 and the whole string stays.
    std::string name = resourcePath.substr(resourcePath.find('/') + 1);
    const auto& map = json->contains("fonts") && (*json)["fonts"].is_object() ? (*json)["fonts"] : *json;
    return map.contains(name) || map.contains(resourcePath);
}
FontManager::Exists& existsCheck() {
    static auto* c = new FontManager::Exists(fontMapHas);
    return *c;
}
}  // namespace

void FontManager::setExistsCheck(Exists check) { existsCheck() = check ? std::move(check) : Exists(fontMapHas); }

const FontManager::Font* FontManager::getFont(const std::string& name) {
    if (auto it = m_fonts.find(name); it != m_fonts.end()) return &it->second;
    std::string resource = std::string(path) + "/" + name;
    if (!existsCheck()(resource)) return nullptr;
    // Map nodes do not move, so pointers handed out earlier outlive later insertions.
    return &m_fonts.emplace(name, Font{name, resource}).first->second;
}
