// The aquarium map over a real tank template: the fish of the aquarium's
// filled slots come from the pools of their fish templates and patrol inside
// the tank's field area wherever their pooled objects were; a touch on a fish
// opens its information window unless it starts on the interface; removing a
// slot's fish and releasing the map bring the fish back to their pools.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/ResourceTable.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/catch/UIFishInfoWindow.h"
#include "game/world/fish/Fish.h"
#include "game/world/map/FishFarmFieldMap.h"
#include "game/world/map/MapManager.h"
#include "tests/support/PlayFixture.h"

namespace {

// Sets up play around one aquarium: the constructor adds rows, pools, a camera and farm 1, a test
// fills slots with addFish, and open has the map manager make the map, which takes a pooled fish
// for each filled slot. Fish therefore go into the farm before open is called. Touches are sent as
// screen pixels, and the results are read from the map, the pool counts and the window manager.
// Members are destroyed in reverse order, so the row patch goes before the play fixture it was
// made under.
struct Aquarium {
    gametest::PlayFixture f;
    engine::Camera* camera = nullptr;
    std::unique_ptr<gametest::RowPatch<FishFarmRow>> row;

    Aquarium() {
        gametest::addRowsOnce<ResourceTable>(eTable::Resource, 34001, R"([
            {"id": 34001, "path": "Fish", "fileName": "Fish01"},
            {"id": 34002, "path": "Fish", "fileName": "Fish02"},
            {"id": 34003, "path": "Fish", "fileName": "Fish03"}])");
        gametest::addRowsOnce<ResourceTable>(eTable::Resource, 31401, R"([
            {"id": 31401, "path": "Map/FishFarm", "fileName": "FishFarmTidePool"}])");
        // Farm 1 is the one open uses, and its map resource becomes 31401, the tide pool row added
        // just above. A member holds the patch so that it outlives the constructor.
        row = std::make_unique<gametest::RowPatch<FishFarmRow>>(eTable::FishFarm, 1);
        (*row)->mapResId = 31401;
        GamePoolManager* pools = GamePoolManager::instance();
        // The list of pools is set before initialize is called, so that pools such as Fish01 exist
        // by the time a map asks for its fish.
        pools->m_gamePools = GamePoolManager::scenePools();
        pools->initialize();
        engine::Entity* eye = engine::Entity::create("AquariumCamera");
        eye->setTag("MainCamera");
        eye->transform()->setPosition({0, 0, -10});
        camera = eye->addComponent<engine::Camera>();
        // The orthographic size is half the height of the view: from the origin the camera sees y
        // from -7 to 7 and, at 16:9, x from about -12.4 to 12.4.
        camera->setOrthographicSize(7);
        farms()->addFishFarm(1);
        // The aquarium scene has no sea HUD over the tank.
        if (f.playWindow) f.playWindow->entity()->setActive(false);
    }
    UserFishFarmDB* farms() const { return DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm); }
    FishFarmFieldMap* open() {
        // The map can be fetched only once the manager has been told which farm to show, so the
        // order of these two calls matters.
        MapManager::instance()->setFishFarm(1);
        return MapManager::instance()->fishFarmFieldMap();
    }
    // Counts the objects that are out of a pool right now; the number falls again when a fish is
    // given back.
    int popped(const std::string& pool) const { return GamePoolManager::instance()->getPoolPopCount(pool); }
    // Viewport coordinates run from 0 to 1 and are scaled to a 1920 by 1080 screen. The world
    // origin is in the middle of the view, at (0.5, 0.5), and becomes (960, 540).
    engine::Vector2 screenOf(engine::Vector3 world) const {
        const engine::Vector3 v = camera->worldToViewportPoint(world);
        return {v.x * 1920.f, v.y * 1080.f};
    }
    void touch(engine::Vector2 at) {
        f.h.pointerDown(at);
        f.h.pointerUp(at);
    }
    // The edges count as inside, and slack widens the area on all four sides: 0.01 by default for
    // rounding in patrol points, 1 unit for the body of a swimming fish.
    static bool inside(const engine::Rect& area, engine::Vector3 p, float slack = 0.01f) {
        return p.x >= area.x - slack && p.x <= area.x + area.width + slack && p.y >= area.y - slack &&
               p.y <= area.y + area.height + slack;
    }
};

}  // namespace

TEST(AquariumMap, EachFilledSlotGetsAPooledFishThatPatrolsInsideTheFieldArea) {
    Aquarium a;
    ASSERT_TRUE(a.farms()->addFish(1, 1, std::nullopt));
    ASSERT_TRUE(a.farms()->addFish(1, 3, std::nullopt));  // the third slot stays empty
    // The pool's objects wake far from the tank: the fish must not patrol there.
    GamePoolManager::instance()->getPool("Fish01")->entity()->transform()->setPosition({60, 40, 0});
    FishFarmFieldMap* map = a.open();
    ASSERT_NE(map, nullptr);
    const auto fishes = map->fishes();
    ASSERT_EQ(fishes.size(), 2u);
    const auto& slots = a.farms()->getSlotEnumerator(1);
    // The map lists its fish in slot order, so index 0 must carry the uid of the first slot and
    // index 1 that of the second.
    EXPECT_EQ(fishes[0]->slotUID(), slots[0].uid);
    EXPECT_EQ(fishes[1]->slotUID(), slots[1].uid);
    EXPECT_EQ(fishes[0]->tableId(), 1);
    EXPECT_EQ(fishes[1]->tableId(), 3);
    // The table id picks the pool: fish 1 comes out of Fish01 and fish 3 out of Fish03, one object
    // each.
    EXPECT_EQ(a.popped("Fish01"), 1);
    EXPECT_EQ(a.popped("Fish03"), 1);
    const engine::Rect area = map->fieldArea();
    for (Fish* fish : fishes) {
        EXPECT_EQ(fish->createType(), Fish::eCreateType::FishFarm);
        EXPECT_EQ(fish->getCurStateCase(), Fish::eState::Patrol);
        EXPECT_NE(fish->boxCollider(), nullptr);  // what a touch finds
        for (const engine::Vector3& p : fish->patrolPoses()) EXPECT_TRUE(Aquarium::inside(area, p)) << p.x << "," << p.y;
    }
    // They swim, and stay in the tank.
    const engine::Vector3 start = fishes[0]->transform()->position();
    // Ten rounds of 30 frames make 300 frames of swimming, with the positions sampled at the end
    // of each round.
    for (int i = 0; i < 10; ++i) {
        a.f.h.runFrames(30);
        for (Fish* fish : fishes) EXPECT_TRUE(Aquarium::inside(area, fish->transform()->position(), 1.f));
    }
    EXPECT_NE(fishes[0]->transform()->position(), start);
    // A fish whose object is inactive is still driven.
    map->setActiveFishes(false);
    EXPECT_FALSE(fishes[0]->entity()->activeSelf());
    const engine::Vector3 hidden = fishes[0]->transform()->position();
    a.f.h.runFrames(30);
    EXPECT_NE(fishes[0]->transform()->position(), hidden);
    map->setActiveFishes(true);
}

TEST(AquariumMap, ATouchOnAFishOpensItsInformationUnlessItStartsOnTheInterface) {
    Aquarium a;
    ASSERT_TRUE(a.farms()->addFish(1, 2, std::nullopt));
    FishFarmFieldMap* map = a.open();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->fishes().size(), 1u);
    Fish* fish = map->fishes().front();
    map->setActiveFishes(true);

    // Open water: nothing.
    a.touch(a.screenOf({map->fieldArea().x + 0.2f, map->fieldArea().y + map->fieldArea().height + 0.4f, 0}));
    EXPECT_FALSE(a.f.ui()->isOpenedByPath(eWindow::FishInfoWindow));

    // A button of the interface over the fish: the touch is the button's.
    fish->setStateCase(Fish::eState::None);  // holds still for the touches
    // The point comes from the collider because that is what a touch has to hit; the position of
    // the transform need not be its centre.
    const engine::Vector2 mid = fish->boxCollider()->bounds().center();
    const engine::Vector2 at = a.screenOf({mid.x, mid.y, 0});
    engine::Node canvas(engine::World::instance().findByPath("RootCanvas"));
    int pressed = 0;
    // The anchors are in the corner of the canvas and the pivot is in the middle, so the pixel
    // position is the button's centre and its 200 by 200 pixels surround the touch point.
    engine::Node cover = canvas.child("Cover").rect({0, 0}, {0, 0}, {0.5f, 0.5f}, at, {200, 200});
    cover.add<engine::ui::Image>();
    cover.add<engine::ui::Button>()->onClick([&] { ++pressed; });
    a.f.h.runFrame();
    a.touch(at);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(a.f.ui()->isOpenedByPath(eWindow::FishInfoWindow));
    // With the button inactive the same screen point reaches the fish, which is still there
    // because its state is None.
    cover->setActive(false);

    // Only the press is sent at first: the window must open on pointer down, and the touched fish
    // is read before the release.
    a.f.h.pointerDown(at);
    EXPECT_EQ(map->touchedFish(), fish);
    ASSERT_TRUE(a.f.ui()->isOpenedByPath(eWindow::FishInfoWindow));
    auto* info = a.f.ui()->getWindowByPath<UIGameWindow>(eWindow::FishInfoWindow);
    // The cast gives null when the window holds another kind of data, so the pointer is asserted
    // before the table id is read.
    auto data = std::dynamic_pointer_cast<UIFishInfoWindowCreateData>(info->createData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->tableId, 2);
    a.f.h.pointerUp(at);
}

TEST(AquariumMap, RemovedAndReleasedFishGoBackToTheirPools) {
    Aquarium a;
    ASSERT_TRUE(a.farms()->addFish(1, 1, std::nullopt));
    ASSERT_TRUE(a.farms()->addFish(1, 1, std::nullopt));
    ASSERT_TRUE(a.farms()->addFish(1, 2, std::nullopt));
    FishFarmFieldMap* map = a.open();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(a.popped("Fish01"), 2);
    // The uid is copied as a plain number before the removal, so it can still be used to ask for
    // the fish that is gone.
    const int second = a.farms()->getSlotEnumerator(1)[1].uid;

    map->removeFish(9999);  // no fish in that slot: nothing changes
    EXPECT_EQ(map->fishes().size(), 3u);
    MapManager::instance()->removeFishFarmFish(second);
    EXPECT_EQ(map->fishes().size(), 2u);
    EXPECT_EQ(map->getFish(second), nullptr);
    // Two fish came out of this pool; one is back and the other still swims, so the count goes
    // from 2 to 1.
    EXPECT_EQ(a.popped("Fish01"), 1);

    // This reference tests false once the map is destroyed, which a raw pointer could not show.
    // One frame runs after Dispose before it is checked.
    engine::Ref<FishFarmFieldMap> gone(map);
    MapManager::instance()->Dispose();
    a.f.h.runFrame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(a.popped("Fish01"), 0);
    EXPECT_EQ(a.popped("Fish02"), 0);
}

TEST(AquariumMap, AnEmptyAquariumShowsNoFishAndTouchesOpenNothing) {
    Aquarium a;
    FishFarmFieldMap* map = a.open();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->fishes().empty());
    a.touch({960, 540});
    EXPECT_FALSE(a.f.ui()->isOpenedByPath(eWindow::FishInfoWindow));
    // The view the map keeps: the camera's, each bound scaled by 0.9 toward the origin.
    const engine::Rect view = map->screenWorldArea();
    // With the camera at the origin, the bottom is -7 * 0.9 = -6.3, the height 14 * 0.9 = 12.6 and
    // the left edge about -12.44 * 0.9 = -11.2.
    EXPECT_NEAR(view.y, -7 * 0.9f, 1e-3f);
    EXPECT_NEAR(view.height, 14 * 0.9f, 1e-3f);
    EXPECT_NEAR(view.x, -7 * 16.f / 9.f * 0.9f, 1e-3f);
}

TEST(AquariumMap, EveryShippedFishHasATemplateForItsPoolThatWearsItsRow) {
    engine::testing::Harness h;
    auto fishText = engine::Resources::loadText("Table/FishTable");
    auto resourceText = engine::Resources::loadText("Table/ResourceTable");
    ASSERT_TRUE(fishText && resourceText);
    const auto fish = nlohmann::json::parse(fishText->text);
    const auto resources = nlohmann::json::parse(resourceText->text);
    int checked = 0;
    for (const auto& row : fish) {
        std::string path;
        // The defaults differ, 0 for a resource and -1 for a fish, so two rows that both lack the
        // field do not match each other.
        for (const auto& r : resources)
            if (r.value("id", 0) == row.value("resId", -1))
                path = r.value("path", std::string()) + "/" + r.value("fileName", std::string());
        SCOPED_TRACE(path);
        ASSERT_TRUE(engine::Templates::exists(path));
        auto built = engine::Templates::build(path);
        ASSERT_NE(built, nullptr);
        Fish* component = built->getComponent<Fish>();
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->tableId(), row.value("id", 0));
        EXPECT_NE(component->m_shadow.get(), nullptr);
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(fish.size()));
    // An empty table would skip the loop and leave both counts at 0, which the comparison above
    // would accept.
    EXPECT_GT(checked, 0);
}
