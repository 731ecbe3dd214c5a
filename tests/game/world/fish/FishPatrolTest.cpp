// Patrol points: ten rolled in the life area, each far enough from the one
// before, under water for a sea fish; the rolls are bounded, so a fish whose
// area allows no such point is still set up. Aquarium fish patrol their
// tank's field area wherever their pooled object woke.
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "game/world/fish/Fish.h"
#include "game/world/fish/FishLook.h"
#include "game/world/map/FishFarmFieldMap.h"
#include "tests/support/GameFixture.h"

using engine::Vector3;

namespace {
class FishPatrol : public gametest::TablesTest {
protected:
    Fish* fishAt(Vector3 at, float halfX, float halfY) {
        engine::Entity* e = engine::Entity::create("Fish");
        e->setActive(false);
        e->transform()->setPosition(at);
        Fish* fish = FishLook::build(engine::Node(e), 2, "fish_sardine", 1.f);
        fish->m_lifeAreaDisX = halfX;
        fish->m_lifeAreaDisY = halfY;
        e->setActive(true);
        return fish;
    }
};
}  // namespace

TEST_F(FishPatrol, SeaFishRollUnderWaterFarEnoughApartAndAlwaysEnd) {
    engine::Random::seed(5);
    FishCreateData sea;
    Fish* fish = fishAt({10, -3, 0}, 5, 2);
    fish->initialize(&sea);
    const auto& points = fish->patrolPoses();
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(points[i].y, 0.f);
        EXPECT_GE(points[i].x, 5.f);
        EXPECT_LE(points[i].x, 15.f);
        if (i > 0) {
            EXPECT_GE(Vector3::distance(points[i], points[i - 1]), 0.9f * 5 - 1e-4f);
        }
    }
    EXPECT_GT(Vector3::distance(points.back(), points.front()), 0.9f * 5);
    EXPECT_EQ(fish->transform()->position(), points[0]);
    EXPECT_EQ(fish->patrolPos(), points[1]) << "on its way to the next point";

    // A life area wholly above the water, and one too small for the distance rule: set up all the same.
    for (auto [at, half] : {std::pair{Vector3{0, 10, 0}, 1.f}, std::pair{Vector3{0, -3, 0}, 0.f}}) {
        Fish* odd = fishAt(at, half, half);
        odd->initialize(&sea);
        for (const Vector3& p : odd->patrolPoses()) EXPECT_LE(p.y, 0.f) << "the last candidate, kept under water";
    }
}

TEST_F(FishPatrol, AquariumFishPatrolTheirTanksAreaWhereverTheyWoke) {
    engine::Random::seed(9);
    auto* tank = engine::Entity::create("Tank")->addComponent<FishFarmFieldMap>();
    tank->m_fieldArea = {-6, -3, 12, 6};
    FishCreateData data;
    data.fieldMap = tank;
    data.createType = Fish::eCreateType::FishFarm;
    Fish* fish = fishAt({40, 20, 0}, 5, 5);  // a pooled object wakes far from the tank
    fish->initialize(&data);
    for (const Vector3& p : fish->patrolPoses()) {
        EXPECT_GE(p.x, -6.f);
        EXPECT_LE(p.x, 6.f);
        EXPECT_GE(p.y, -3.f);
        EXPECT_LE(p.y, 3.f);
    }
    EXPECT_NE(fish->boxCollider(), nullptr) << "an aquarium fish is touched by its box";
}
