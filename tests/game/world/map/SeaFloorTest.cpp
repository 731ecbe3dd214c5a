// Every shipped sea has a floor: a solid box tagged "FishingTerrain" at the
// bottom of the field area, under the whole run of the boat and its longest
// cast. A sinking hook comes to rest on it, where the fish can still find it,
// instead of swinging down far below them; and no fish's life area reaches
// into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"
#include "game/data/keys/eItemType.h"
#include "game/data/tables/FishingLineTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/tables/TotalItemTable.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/map/MapManager.h"
#include "tests/support/GameFixture.h"

namespace {

// The game's own tables: each sea is the fishing map a Map row opens, its
// run the row's moveEnd, as the fishing manager sets them at sea.
class ShippedSeas : public ::testing::Test {
protected:
    void SetUp() override {
        GameTableManager::resetInstance();
        GameTableManager* tables = GameTableManager::instance();
        tables->initialize(nullptr);
        ASSERT_TRUE(h.runUntil([&] { return tables->isLoaded(); }, 120));
        ASSERT_GT(seas().size(), 0u);
    }
    void TearDown() override { GameTableManager::resetInstance(); }  // the fixture tables come back

    static std::vector<const MapRow*> seas() {
        std::vector<const MapRow*> out;
        GameTableManager::instance()->getTable<MapTable>(eTable::Map)->forEach(
            [&](int, const MapRow* row) { if (row) out.push_back(row); });
        return out;
    }
    static FishingFieldMap* open(const MapRow& sea) {
        return ResourceManager::instance()->instantiate<FishingFieldMap>(sea.fishMapResId, MapManager::instance()->entity());
    }

    engine::testing::Harness h;
};

// The longest line of the gear table: how far past the end of the run a hook flies.
float longestCast() {
    float most = 0;
    GameTableManager::instance()->getTable<FishingLineTable>(eTable::FishingLine)->forEach(
        [&](int, const FishingLineRow* row) { if (row) most = std::max(most, row->length); });
    return most;
}

engine::physics::BoxCollider* floorOf(engine::Entity* map) {
    for (auto* box : map->getComponentsInChildren<engine::physics::BoxCollider>())
        if (box->tag() == "FishingTerrain") return box;
    return nullptr;
}

}  // namespace

TEST_F(ShippedSeas, EverySeaHasAFloorUnderItsFishWhereASinkingBodyComesToRest) {
    const float cast = longestCast();
    ASSERT_GT(cast, 0.f);
    for (const MapRow* sea : seas()) {
        SCOPED_TRACE("map " + std::to_string(sea->id));
        auto* map = open(*sea);
        ASSERT_NE(map, nullptr);
        engine::physics::BoxCollider* floor = floorOf(map->entity());
        ASSERT_NE(floor, nullptr);
        EXPECT_FALSE(floor->isTrigger());
        const engine::Rect box = floor->bounds();
        const float top = box.y + box.height;
        EXPECT_FLOAT_EQ(top, map->fieldArea().y);  // the field area's bottom
        EXPECT_GE(map->fieldArea().x + map->fieldArea().width, sea->moveEnd);  // the whole run is in the field
        EXPECT_LE(box.x, -10.f);
        EXPECT_GE(box.x + box.width, sea->moveEnd + cast);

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
        engine::destroyImmediate(hook);
        engine::destroyImmediate(map->entity());
    }
}

// What floats on each sea is a material: a pick-up adds materials only, so a
// currency placed there could never be taken.
TEST_F(ShippedSeas, EveryItemPlacedAtSeaIsAMaterialOfTheTable) {
    for (const MapRow* sea : seas()) {
        SCOPED_TRACE("map " + std::to_string(sea->id));
        auto* map = open(*sea);
        ASSERT_NE(map, nullptr);
        const auto items = map->entity()->getComponentsInChildren<ItemObject>(true);
        EXPECT_FALSE(items.empty());
        for (ItemObject* item : items) {
            const auto* row = GameTableManager::instance()->findRow<TotalItemRow>(eTable::TotalItem, item->m_tableId);
            ASSERT_NE(row, nullptr) << "item " << item->m_tableId;
            EXPECT_EQ(row->type, eItemType::Material) << "item " << item->m_tableId;
        }
        engine::destroyImmediate(map->entity());
    }
}
