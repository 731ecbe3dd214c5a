// The fish templates of the aquariums ("Fish/Fish01" ... by the Resource
// rows of the Fish table): the fish's look over a soft shadow on the tank's
// floor. The aquarium map takes its fish from the pools of these templates.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/world/SpriteRenderer.h"
#include "game/world/fish/Fish.h"
#include "game/world/fish/FishLook.h"

namespace {

// The shipped Fish table has this many rows, on Resource rows 34001 and up
// ("Fish/Fish01" ...); a test checks that every row has its template.
constexpr int kFishTemplates = 45;

nlohmann::json shippedTable(const char* path) {
    auto text = engine::Resources::loadText(path);
    auto doc = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json::array();
    return doc.is_array() ? doc : nlohmann::json::array();
}

// The Fish row whose resource is Fish/<fileName>; an empty object when none is.
nlohmann::json fishRowOf(const std::string& fileName) {
    static const nlohmann::json resources = shippedTable("Table/ResourceTable");
    static const nlohmann::json fish = shippedTable("Table/FishTable");
    int resId = 0;
    for (const auto& r : resources)
        if (r.value("path", std::string()) == "Fish" && r.value("fileName", std::string()) == fileName)
            resId = r.value("id", 0);
    for (const auto& row : fish)
        if (resId != 0 && row.value("resId", 0) == resId) return row;
    return nlohmann::json::object();
}

void buildFish(engine::TemplateBuilder& b, const std::string& fileName) {
    engine::Node root = b.root(fileName);
    const nlohmann::json row = fishRowOf(fileName);
    const float size = 0.7f + 0.15f * row.value("fishGradeType", 1);
    Fish* fish = FishLook::build(root, row.value("id", 0), row.value("spriteName", std::string("fish_sardine")), size);
    engine::Node shadow = root.child("Shadow").scale({size * 1.2f, size * 0.5f, 1});
    auto* sprite = shadow.add<engine::SpriteRenderer>();
    sprite->setSprite("fish_shadow");
    sprite->setSortingOrder(-30);
    fish->m_shadow = sprite;
}

struct FishTemplates {
    FishTemplates() {
        for (int i = 1; i <= kFishTemplates; ++i) {
            const std::string fileName = std::string(i < 10 ? "Fish0" : "Fish") + std::to_string(i);
            engine::Templates::registerTemplate("Fish/" + fileName,
                                                [fileName](engine::TemplateBuilder& b) { buildFish(b, fileName); });
        }
    }
};
const FishTemplates kRegistered;

}  // namespace
