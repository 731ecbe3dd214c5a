// Every shipped sea has a floor: a solid box tagged "FishingTerrain" at the
// bottom of the field area, under the whole run of the boat and its longest
// cast. A sinking hook comes to rest on it, where the fish can still find it,
// instead of swinging down far below them; and no fish's life area reaches
// into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Entity.h"
#include <nlohmann/json.hpp>
#include "engine/physics/Physics.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/MapManager.h"
#include "tests/support/GameFixture.h"

using namespace gametest;

namespace {

struct Sea {
    const char* name;
    float moveEnd;  // the map row's end of the boat's run
};
const Sea kSeas[] = {{"SunnyCove", 50}, {"ReedLagoon", 62}, {"CoralShelf", 74}, {"KelpForest", 86},
                     {"AbyssTrench", 98}};
// The longest line of the gear table, from the end of the run.
constexpr float kLongestCast = 50.f;

engine::physics::BoxCollider* floorOf(engine::Entity* map) {
    for (auto* box : map->getComponentsInChildren<engine::physics::BoxCollider>())
        if (box->tag() == "FishingTerrain") return box;
    return nullptr;
}

}  // namespace

TEST(SeaFloor, EverySeaHasAFloorUnderItsFishWhereASinkingBodyComesToRest) {
    for (const Sea& sea : kSeas) {
        SCOPED_TRACE(sea.name);
        engine::testing::Harness h;
        ASSERT_TRUE(loadTables(h));
        auto* map = ResourceManager::instance()->instantiate<FishingFieldMap>(
            std::string("Map/Fishing/FishingMap") + sea.name, MapManager::instance()->entity());
        ASSERT_NE(map, nullptr);
        engine::physics::BoxCollider* floor = floorOf(map->entity());
        ASSERT_NE(floor, nullptr);
        EXPECT_FALSE(floor->isTrigger());
        const engine::Rect box = floor->bounds();
        const float top = box.y + box.height;
        EXPECT_FLOAT_EQ(top, map->fieldArea().y);  // the field area's bottom
        EXPECT_LE(box.x, -10.f);
        EXPECT_GE(box.x + box.width, sea.moveEnd + kLongestCast);

        int fish = 0;
        // As placed, before the map wakes them: their life areas are centred there.
        for (Fish* f : map->entity()->getComponentsInChildren<Fish>(true)) {
            ++fish;
            const float y = f->transform()->position().y;
            EXPECT_GT(y - f->m_lifeAreaDisY, top) << "fish uid " << f->uid();
            EXPECT_GT(f->m_lifeAreaDisY, 0.f) << "fish uid " << f->uid();
        }
        EXPECT_GT(fish, 0);

        // A body let go above the floor sinks onto it and stays there, touching it.
        engine::Entity* hook = engine::Entity::create("Sinker");
        auto* body = hook->addComponent<engine::physics::Rigidbody>();
        hook->transform()->setPosition({12, -1, 0});
        int entered = 0;
        body->onCollisionEnter().subscribe([&](engine::physics::BoxCollider* b) {
            if (b && b->tag() == "FishingTerrain") ++entered;
        });
        h.runFrames(240);
        EXPECT_EQ(entered, 1);
        EXPECT_TRUE(body->isTouching("FishingTerrain"));
        EXPECT_NEAR(hook->transform()->position().y, top, 0.1f);
        engine::destroyImmediate(map->entity());
    }
}

// What floats on each sea is a material: a pick-up adds materials only, so a
// currency placed there could never be taken.
TEST(SeaItems, EveryItemPlacedAtSeaIsAMaterialOfTheShippedTable) {
    engine::testing::Harness h;
    ASSERT_TRUE(loadTables(h));
    // The shipped table as it lies in the source tree (the loaded tables are the fixture's).
    std::ifstream file(std::filesystem::path(WM_TEST_DATA) / "../../assets/Resources/Table/TotalItemTable.json");
    ASSERT_TRUE(file.good());
    const auto table = nlohmann::json::parse(file);
    auto typeOf = [&](int id) {
        for (const auto& row : table)
            if (row.value("id", 0) == id) return row.value("type", -1);
        return -1;
    };
    constexpr int kMaterial = 1;
    for (const Sea& sea : kSeas) {
        SCOPED_TRACE(sea.name);
        auto* map = ResourceManager::instance()->instantiate<FishingFieldMap>(
            std::string("Map/Fishing/FishingMap") + sea.name, MapManager::instance()->entity());
        ASSERT_NE(map, nullptr);
        const auto items = map->entity()->getComponentsInChildren<ItemObject>(true);
        EXPECT_FALSE(items.empty());
        for (ItemObject* item : items) EXPECT_EQ(typeOf(item->m_tableId), kMaterial) << "item " << item->m_tableId;
        engine::destroyImmediate(map->entity());
    }
}
