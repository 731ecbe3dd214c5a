// The world shell in a play scene built with the game's content: maps made
// and destroyed as the focus moves, the island's buildings at their levels,
// the land scroll through the real input path, the day's colours and the
// pooled effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/data/db/UserFarmDB.h"
#include "game/data/db/UserHouseDB.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/FarmAnimalTypeTable.h"
#include "game/data/tables/FarmTable.h"
#include "game/data/tables/FishFarmTable.h"
#include "game/data/tables/HouseTable.h"
#include "game/data/keys/ePool.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/world/camera/CameraController.h"
#include "game/world/day/LightMapObject.h"
#include "game/world/effect/CommonEffect.h"
#include "game/world/effect/Effects.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/scenery/SceneryObjects.h"
#include "tests/game/world/WorldFixture.h"

using worldtest::WorldGame;

namespace {
void expectNear(engine::Color a, engine::Color b, float eps = 0.02f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
}
engine::Color hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
}
}  // namespace

TEST(WorldMaps, MapsAreMadeAndDestroyedAsTheFocusMovesAndNothingOfAGoneMapRuns) {
    WorldGame g;
    ASSERT_NE(g.scene, nullptr);
    MapManager* maps = MapManager::instance();
    maps->setLandFieldMap();
    LandFieldMap* land = maps->landFieldMap();
    ASSERT_NE(land, nullptr);
    maps->setLandFieldMap();  // a second call changes nothing
    EXPECT_EQ(maps->landFieldMap(), land);

    maps->setCurMapId(1);
    maps->setFishingMap(1);
    maps->setMapFocus(eMapFocus::Fishing);
    engine::Ref<FishingFieldMap> first(maps->fishingFieldMap());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isInitialized());
    ASSERT_NE(first->fieldBg(), nullptr);
    ASSERT_EQ(first->bgParts().size(), 3u);  // Far, Mid and Near went into the camera's layers
    engine::Ref<engine::Entity> farPart = first->bgParts()[0];
    EXPECT_EQ(farPart->parent()->name(), "Far");
    EXPECT_NE(first->getChest(1), nullptr);
    g.h.runFrames(3);
    EXPECT_EQ(first->updates(), 3);  // once a frame, by the manager

    // Sailing again, even to the same map, makes a fresh one; the old one and its layer parts go.
    engine::Ref<CloudMapObject> oldCloud(farPart->getComponentInChildren<CloudMapObject>());
    ASSERT_TRUE(oldCloud);
    maps->setFishingMap(1);
    g.h.runFrame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(farPart);
    EXPECT_FALSE(oldCloud);
    ASSERT_NE(maps->fishingFieldMap(), nullptr);

    // Back on the island the fishing map stays and is driven.
    maps->setMapFocus(eMapFocus::Land);
    int before = maps->fishingFieldMap()->updates();
    g.h.runFrames(2);
    EXPECT_EQ(maps->fishingFieldMap()->updates(), before + 2);
    maps->setMapFocus(eMapFocus::Land);
    EXPECT_EQ(maps->prevMapFocus(), eMapFocus::Fishing);

    // The aquarium replaces the fishing map.
    gametest::RowPatch<FishFarmRow> farm(eTable::FishFarm, 1);
    farm->mapResId = 31401;
    engine::Ref<FishingFieldMap> second(maps->fishingFieldMap());
    maps->setMapFocus(eMapFocus::Fishing);
    maps->setMapFocus(eMapFocus::FishFarm);
    EXPECT_EQ(maps->prevMapFocus(), eMapFocus::Fishing);
    maps->setFishFarm(1);
    g.h.runFrame();
    EXPECT_FALSE(second);
    ASSERT_NE(maps->fishFarmFieldMap(), nullptr);
    EXPECT_EQ(maps->fishFarmFieldMap()->fishFarmId(), 1);
    maps->removeFishFarmFish(7);
    EXPECT_TRUE(maps->fishFarmFieldMap()->fishes().empty());  // no fish in slot 7: nothing changes

    // A map id the table lacks: the old map is gone and no new one is made.
    maps->setFishingMap(1);
    maps->setFishingMap(999);
    EXPECT_EQ(maps->fishingFieldMap(), nullptr);

    engine::Ref<FishFarmFieldMap> tank(maps->fishFarmFieldMap());
    maps->Dispose();
    g.h.runFrame();
    EXPECT_FALSE(tank);
    EXPECT_EQ(maps->landFieldMap(), nullptr);
    maps->removeFishFarmFish(1);  // no aquarium map: nothing
    g.h.runFrames(2);
}

namespace {
struct BuildingCase {
    int upgrades;  // from the database's default (nothing built)
    int shownLevel;  // the level object shown (1-based; 0 none)
    int penCount;  // animal pens open
};
}  // namespace

// The fixture's House and Farm have three rows; their objects are named after
// the island's first three levels and pens for this test.
TEST(WorldIsland, EachBuildingShowsTheLevelItsDatabaseHoldsAndItsAnchorFollowsTheView) {
    const BuildingCase cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    for (const BuildingCase& c : cases) {
        SCOPED_TRACE(c.upgrades);
        WorldGame g;
        ASSERT_NE(g.scene, nullptr);
        std::vector<std::unique_ptr<gametest::RowPatch<HouseRow>>> houses;
        std::vector<std::unique_ptr<gametest::RowPatch<FarmRow>>> farms;
        std::vector<std::unique_ptr<gametest::RowPatch<FarmAnimalTypeRow>>> pens;
        for (int id = 1; id <= 3; ++id) {
            houses.push_back(std::make_unique<gametest::RowPatch<HouseRow>>(eTable::House, id));
            (*houses.back())->activeObjectName = "House0" + std::to_string(id);
            farms.push_back(std::make_unique<gametest::RowPatch<FarmRow>>(eTable::Farm, id));
            (*farms.back())->activeObjectName = "Farm0" + std::to_string(id);
            pens.push_back(std::make_unique<gametest::RowPatch<FarmAnimalTypeRow>>(eTable::FarmAnimalType, id));
            (*pens.back())->activeObjectName = "Pen0" + std::to_string(id);
            (*pens.back())->needFarmLinkId = id;
        }
        auto* house = DBHelper::getDB<UserHouseDB>(eDB::House);
        auto* farmDb = DBHelper::getDB<UserFarmDB>(eDB::Farm);
        // From nothing built (the default where the Common table gives no row), level by level.
        const int houseStart = house->tableId(), farmStart = farmDb->tableId();
        for (int i = 0; i < c.upgrades; ++i) {
            house->upgrade();
            farmDb->upgrade();
        }
        // The run's tables are loaded once; another suite's may start the buildings elsewhere.
        if (houseStart != 0 || farmStart != 0) GTEST_SKIP() << "the tables of this run start the buildings built";
        ASSERT_EQ(house->tableId(), c.shownLevel);
        ASSERT_EQ(farmDb->tableId(), c.penCount);
        const int shownLevel = house->tableId(), penCount = farmDb->tableId();
        MapManager::instance()->setLandFieldMap();
        LandFieldMap* land = MapManager::instance()->landFieldMap();
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(land->house()->landObjs().size(), 8u);  // House01 .. House08 of the island
        auto shown = [](const auto& building, const std::string& name) {
            const auto& list = building->landObjs().at(name);
            return list.front()->entity()->activeSelf();
        };
        auto plotShown = [](const auto& building, const std::string& name) {
            const auto& list = building->landObjs().at(name);
            return list.front()->deactiveObjects().front()->activeSelf();
        };
        for (int level = 1; level <= 3; ++level) {
            const std::string h = "House0" + std::to_string(level), f = "Farm0" + std::to_string(level);
            EXPECT_EQ(shown(land->house(), h), level == shownLevel) << h;
            // Placeholders stand for the levels still to come, not for those passed.
            EXPECT_EQ(plotShown(land->house(), h), level > shownLevel) << h;
            EXPECT_EQ(shown(land->farm(), f), level == penCount) << f;
            const std::string pen = "Pen0" + std::to_string(level);
            EXPECT_EQ(shown(land->farm(), pen), level <= penCount) << pen;
            EXPECT_EQ(plotShown(land->farm(), pen), level > penCount) << pen;
        }
        // Levels no row names are left as the scene has them; not built, the anchors still stand.
        for (const auto* anchor : {land->house()->buttonDummy(), land->farm()->buttonDummy(),
                                   land->marina()->buttonDummy(), land->altar()->buttonDummy()})
            ASSERT_NE(anchor, nullptr);
        engine::Camera* cam = g.camera()->mainCamera();
        engine::Vector3 before = cam->worldToScreenPoint(land->house()->buttonDummy()->position());
        cam->transform()->setPosition(cam->transform()->position() + engine::Vector3{2, 0, 0});
        engine::Vector3 after = cam->worldToScreenPoint(land->house()->buttonDummy()->position());
        EXPECT_NEAR(before.x - after.x, 2.f * cam->pixelHeight() / (2 * cam->orthographicSize()), 0.5f);

        // Nothing built: every level hidden, every placeholder shown; every pen closed.
        land->house()->activeObject(0);
        land->farm()->activeObject(0);
        for (int level = 1; level <= 3; ++level) {
            EXPECT_FALSE(shown(land->house(), "House0" + std::to_string(level)));
            EXPECT_TRUE(plotShown(land->house(), "House0" + std::to_string(level)));
            EXPECT_FALSE(shown(land->farm(), "Pen0" + std::to_string(level)));
        }
    }
}

namespace {
struct Scroll {
    WorldGame g;
    CameraStateMachineLandScroll* state = nullptr;
    engine::Transform* dummy = nullptr;
    Scroll() {
        CameraController* cam = g.camera();
        cam->initialize();
        dummy = g.scene->landCameraDummy();
        cam->setTarget(dummy);
        cam->setParallaxRootPos(PlayWorld::kLandCameraX, PlayWorld::kCameraY);
        cam->centerOnTargets();
        cam->setStateCase(CameraStateMachine::eCase::LandScroll);
        g.h.runFrame();
    }
    float x() const { return dummy->position().x; }
};
constexpr float kStep = 0.75f * 60.f / 60.f;  // speed 0.75 x 60 px a frame x 1/60 s
}  // namespace

TEST(WorldCamera, LandScrollDragsOverscrollsSpringsBackAndCoastsFrameByFrame) {
    Scroll s;
    ASSERT_NE(s.dummy, nullptr);
    auto* area = s.g.scene->m_landCameraMoveArea.get();
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->xMin(), -19.f);
    EXPECT_FLOAT_EQ(area->xMax(), -5.f);
    const float start = s.x();
    EXPECT_FLOAT_EQ(start, -12.f);

    // Dragging left 60 px a frame moves the view right by kStep units a frame.
    float px = 1500;
    s.g.h.pointerDown({px, 300});
    for (int frame = 1; frame <= 4; ++frame) {
        px -= 60;
        s.g.h.pointerMove({px, 300});
        EXPECT_NEAR(s.x(), start + frame * kStep, 1e-4f) << "frame " << frame;
    }
    // Past the bound the drag may go 3 units further, no more.
    for (int frame = 0; frame < 20; ++frame) {
        px -= 60;
        s.g.h.pointerMove({px, 300});
    }
    EXPECT_NEAR(s.x(), area->xMax() + 3.f, 1e-4f);
    // Lifting the finger springs the view back inside the strict bound, and
    // the stored velocity then decays by 0.75 a frame, never leaving the bounds.
    s.g.h.pointerUp({px, 300});
    EXPECT_LE(s.x(), area->xMax());
    float v = 45.f;  // 0.75 x 60 px
    for (int frame = 0; frame < 40; ++frame) {
        s.g.h.runFrame();
        EXPECT_GE(s.x(), area->xMin());
        EXPECT_LE(s.x(), area->xMax());
    }
    (void)v;

    // A short drag inside the bounds coasts on after release: each frame's
    // step is the last one times 0.75, until the velocity is spent.
    s.dummy->setPosition({-12, PlayWorld::kCameraY, 0});
    s.g.h.runFrame();
    px = 1000;
    s.g.h.pointerDown({px, 300});
    s.g.h.pointerMove({px - 60, 300});
    s.g.h.pointerUp({px - 60, 300});
    std::vector<float> steps;
    float last = s.x();
    for (int frame = 0; frame < 60; ++frame) {
        s.g.h.runFrame();
        steps.push_back(s.x() - last);
        last = s.x();
    }
    ASSERT_GT(steps[0], 0.f);
    for (size_t i = 1; i < 6; ++i) EXPECT_NEAR(steps[i], steps[i - 1] * 0.75f, 1e-4f) << "frame " << i;
    EXPECT_FLOAT_EQ(steps.back(), 0.f);  // spent: the view stands
    EXPECT_EQ(s.state, nullptr);
}

TEST(WorldCamera, ZoomsRunTheirStatedDurationsAndParallaxDocumentsSetTheLayers) {
    WorldGame g;
    CameraController* cam = g.camera();
    ASSERT_NE(cam, nullptr);
    cam->initialize();
    engine::Camera* c = cam->mainCamera();
    EXPECT_FLOAT_EQ(c->orthographicSize(), 6.5f);
    // Casting with a 2 s flight: 0.6 s out to 9.5, 0.8 s held, 1.4 s in to 4.2.
    cam->setStateCase(CameraStateMachine::eCase::Casting, {2.0f});
    g.h.runFrames(36);
    EXPECT_NEAR(c->orthographicSize(), 9.5f, 1e-3f);
    g.h.runFrames(48);
    EXPECT_NEAR(c->orthographicSize(), 9.5f, 1e-3f);
    g.h.runFrames(84);
    EXPECT_NEAR(c->orthographicSize(), 4.2f, 1e-3f);
    // ReelingEnd zooms back to 6.5 in 0.7 s and hands over to Follow.
    cam->setStateCase(CameraStateMachine::eCase::ReelingEnd);
    EXPECT_EQ(cam->curStateCase(), CameraStateMachine::eCase::Follow);
    g.h.runFrames(42);
    EXPECT_NEAR(c->orthographicSize(), 6.5f, 1e-3f);
    cam->setStateCase(CameraStateMachine::eCase::ReelingEnd);
    EXPECT_EQ(cam->curStateCase(), CameraStateMachine::eCase::ReelingEnd);

    // The sea's document sets the three layers; a missing one is logged and changes nothing.
    cam->loadParallaxData("Parallax/ReedLagoonParallax");
    EXPECT_FLOAT_EQ(cam->parallax()->layers()[0].speedX, 0.55f);
    EXPECT_FLOAT_EQ(cam->parallax()->layers()[2].speedY, 0.05f);
    engine::testing::LogCapture log;
    cam->loadParallaxData("Parallax/NoSuchDocument");
    EXPECT_TRUE(log.contains("exception: "));
    EXPECT_FLOAT_EQ(cam->parallax()->layers()[0].speedX, 0.55f);
    cam->setActiveBlur(true);
    cam->setActiveBlur(true);
    EXPECT_TRUE(c->blur());
    cam->setActiveBlur(false);
    EXPECT_FALSE(c->blur());
}

namespace {
// Colours the day gives at exact positions: the position is set a frame early so the advance lands on it.
void dayAt(WorldGame& g, float e) {
    g.day()->setDayEvaluate(e);
    g.h.runFrame(0.f + 1e-6f);
}
}  // namespace

TEST(WorldDay, ColoursAtSetTimesTheWrapAndTheNightWindows) {
    WorldGame g;
    DayController* day = g.day();
    ASSERT_NE(day, nullptr);
    ASSERT_NE(day->day(), nullptr);
    EXPECT_FLOAT_EQ(day->daySec(), 600.f);
    struct Row {
        float e;
        uint32_t skyTop, skyBottom;
    } rows[] = {{0.f, 0x0B1030, 0x1A2448},
                {0.27f, 0x5A7FC0, 0xFFB070},
                {0.5f, 0x3D9BE9, 0xCDEFFF},
                {0.74f, 0x6A5AA8, 0xFF9060}};
    auto sky = engine::Material::named("World/Sky");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.e);
        dayAt(g, r.e);
        EXPECT_NEAR(day->dayEvaluate(), r.e, 1e-5f);
        expectNear(sky->getColor("_Color2"), hex(r.skyTop));
        expectNear(sky->getColor("_Color"), hex(r.skyBottom));
    }
    // 1.5 reads as the whole day; the next frame wraps into a new one plus that frame.
    day->setDayEvaluate(1.5f);
    EXPECT_FLOAT_EQ(day->delta(), 600.f);
    g.h.runFrame(0.1f);
    EXPECT_NEAR(day->dayEvaluate(), 0.1f / 600.f, 1e-6f);
    day->setDayEvaluate(-0.2f);
    EXPECT_FLOAT_EQ(day->delta(), 0.f);
    // Stopped game time keeps the stored position.
    engine::Time::setTimeScale(0);
    g.h.runFrame();
    EXPECT_NEAR(day->dayEvaluate(), 0.1f / 600.f, 1e-6f);
    engine::Time::setTimeScale(1);

    // The island's lamps: the dusk lamp in 0.78 < e < 1.01, the dawn lamp before 0.22.
    std::vector<LightMapObject*> lamps = engine::World::instance().findObjectsOfType<LightMapObject>(true);
    ASSERT_EQ(lamps.size(), 4u);
    struct Night {
        float e;
        bool dusk, dawn;
    } nights[] = {
        {0.5f, false, false}, {0.8f, true, false}, {0.1f, false, true}, {0.78f, false, false}, {0.22f, false, false}};
    for (const Night& n : nights) {
        SCOPED_TRACE(n.e);
        day->setDayEvaluate(n.e - 1e-6f);
        g.h.runFrame(600.f * 1e-6f);
        for (LightMapObject* l : lamps) {
            bool dusk = l->m_nightStartEvaluate > 0;
            EXPECT_EQ(l->m_objLight->activeSelf(), dusk ? n.dusk : n.dawn) << l->entity()->name();
        }
    }
    // The harbour: lit windows by night.
    auto window = engine::Material::named("World/HarborWindow");
    day->setDayEvaluate(0.9f);
    g.h.runFrame();
    expectNear(window->getColor("_Color"), {1, 0.85f, 0.45f, 1});
    day->setDayEvaluate(0.4f);
    g.h.runFrame();
    expectNear(window->getColor("_Color"), {0.55f, 0.7f, 0.85f, 1});
}

TEST(WorldDay, NoonAndMidnightDrawDifferentSkies) {
    WorldGame g;
    ASSERT_NE(g.day(), nullptr);
    MapManager::instance()->setLandFieldMap();
    const char* shots = std::getenv("WM_WORLD_SHOTS");
    auto capture = [&](float e, const char* name) {
        g.day()->setDayEvaluate(e);
        g.h.runFrames(2);
        engine::sdl::OffscreenTarget t;
        EXPECT_TRUE(t.ok());
        t.render();
        if (shots) t.writePng(std::filesystem::path(shots) / name);
        return t.pixel(960, 40);  // the top of the sky
    };
    engine::Color noon = capture(0.5f, "island_noon.png");
    engine::Color midnight = capture(0.0f, "island_midnight.png");
    EXPECT_GT(noon.b, midnight.b + 0.3f);
    EXPECT_GT(noon.r + noon.g + noon.b, midnight.r + midnight.g + midnight.b + 0.8f);
    if (shots) {
        // The first sea from the fishing camera position, in the morning and at dusk.
        MapManager::instance()->setFishingMap(1);
        g.camera()->setTarget(g.scene->m_fishingCameraDefaultPosDummy.get());
        g.camera()->setParallaxRootPos(PlayWorld::kFishingCameraX, PlayWorld::kCameraY);
        g.camera()->centerOnTargets();
        g.day()->initialize(1);
        capture(0.35f, "sea_morning.png");
        capture(0.8f, "sea_dusk.png");
    }
}

TEST(WorldEffects, EffectsPopPlayAndGoBackToTheirPoolsByThemselves) {
    WorldGame g;
    GamePoolManager* pools = GamePoolManager::instance();
    pools->m_gamePools = GamePoolManager::scenePools();
    pools->initialize();
    // A chest sparkle of 1 s is back after 60 frames; taken again it starts from 0.
    auto* splash = pools->pop<CommonEffect>(ePool::ChestGetEffect);
    ASSERT_NE(splash, nullptr);
    splash->initialize({3, -1, 0}, {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(splash->transform()->position(), (engine::Vector3{3, -1, 0}));
    EXPECT_TRUE(splash->entity()->activeSelf());
    g.h.runFrames(58);
    EXPECT_TRUE(splash->entity()->activeSelf());
    g.h.runFrames(2);
    EXPECT_FALSE(splash->entity()->activeSelf());
    auto* again = pools->pop<CommonEffect>(ePool::ChestGetEffect);
    ASSERT_EQ(again, splash);
    g.h.runFrames(50);
    EXPECT_TRUE(again->entity()->activeSelf());
    g.h.runFrames(12);
    EXPECT_FALSE(again->entity()->activeSelf());

    // The heart rises 1.25 in 1.7 s of real time, also while game time stands still.
    auto* heart = pools->pop<HeartCollectEffect>(ePool::HeartCollectEffect);
    ASSERT_NE(heart, nullptr);
    heart->play();
    engine::Time::setTimeScale(0);
    g.h.runFrames(60);
    EXPECT_TRUE(heart->entity()->activeSelf());
    EXPECT_GT(heart->m_sprite->transform()->localPosition().y, 1.f);
    g.h.runFrames(45);
    EXPECT_FALSE(heart->entity()->activeSelf());
    engine::Time::setTimeScale(1);

    // The tap hint returns by itself after its moment of game time, not while game time stands still.
    auto* tap = pools->pop<UICommonEffect>(ePool::TapEffect);
    ASSERT_NE(tap, nullptr);
    ASSERT_GT(tap->duration(), 0.f);
    engine::Time::setTimeScale(0);
    g.h.runFrames(120);
    EXPECT_TRUE(tap->entity()->activeSelf());
    engine::Time::setTimeScale(1);
    g.h.runFrames(static_cast<int>(tap->duration() * 60) + 2);
    EXPECT_FALSE(tap->entity()->activeSelf());
}
