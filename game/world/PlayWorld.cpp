#include "game/world/PlayWorld.h"

#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "engine/world/AnimationCurve.h"
#include "engine/world/Light.h"
#include "engine/world/Material.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Skeleton.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/eTag.h"
#include "game/flow/scene/PlayScene.h"
#include "game/world/camera/CameraController.h"
#include "game/world/camera/CameraMoveArea.h"
#include "game/world/day/DayContent.h"
#include "game/world/day/DayController.h"
#include "game/world/day/LightMapObject.h"
#include "game/world/day/Planet.h"
#include "game/world/day/Star.h"
#include "game/world/land/LandBuildings.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"
#include "game/world/scenery/SceneryObjects.h"

namespace {
using engine::Node;
using engine::Vector3;

// Sorting orders of the world, back to front.
enum Order : int {
    kSky = -100,
    kStars = -96,
    kPlanet = -92,
    kFar = -80,
    kClouds = -76,
    kMid = -70,
    kWaterBack = -60,
    kLightRay = -58,
    kIsland = -50,
    kNear = -44,
    kBuilding = -30,
    kActors = -20,
    kWaterFront = 10,
    kWaves = 11,
};

engine::SpriteRenderer* sprite(const Node& n, const std::string& name, int order, bool lit = true) {
    auto* s = n.add<engine::SpriteRenderer>();
    s->setSprite(name);
    s->setSortingOrder(order);
    s->setLit(lit);
    return s;
}

Node spriteNode(const Node& parent, const std::string& nodeName, const std::string& art, Vector3 at, int order,
                float scale = 1.f, bool lit = true) {
    Node n = parent.child(nodeName);
    n.position(at).scale({scale, scale, 1});
    sprite(n, art, order, lit);
    return n;
}

// The island's ground: the top edge of the sand hill (1024 x 256 art at 2.6 x 1.3, centred at x -12.5, y 0.3).
constexpr float kIslandX = -12.5f, kIslandY = 0.3f, kIslandW = 26.6f, kIslandH = 3.33f;
float groundY(float x) {
    float u = (x - (kIslandX - kIslandW / 2)) / kIslandW;
    if (u <= 0 || u >= 1) return -1.4f;
    float hump = 0.5f - 0.5f * std::cos(6.28318530718f * u);
    return kIslandY - kIslandH / 2 + kIslandH * (0.35f + 0.65f * std::pow(hump, 0.7f)) - 0.15f;
}

engine::AnimationCurve window(float rise0, float rise1, float fall0, float fall1, float peak) {
    return engine::AnimationCurve({{0, 0}, {rise0, 0}, {rise1, peak}, {fall0, peak}, {fall1, 0}, {1, 0}});
}

void buildSky(const Node& camera) {
    Node sky = spriteNode(camera, "Sky", "world_sky", {0, 0, 40}, kSky, 1.f, false);
    sky.scale({70, 40, 1});
    sky->getComponent<engine::SpriteRenderer>()->setMaterial(engine::Material::named(DayContent::kSky, "Gradient"));

    // The sun and moon turn about a point below the horizon.
    Node pivot = camera.child("Planet").position({0, -5.5f, 30});
    auto* planet = pivot.add<Planet>();
    planet->m_matSunGlow = engine::Material::named("World/SunGlow", "Glow");
    planet->m_matSunFlare = engine::Material::named("World/SunFlare", "Glow");
    planet->m_matMoonGlow = engine::Material::named("World/MoonGlow", "Glow");
    planet->m_matMoonFlare = engine::Material::named("World/MoonFlare", "Glow");
    planet->m_curveSunGlowPower = window(0.2f, 0.3f, 0.7f, 0.8f, 1.f);
    planet->m_curveSunFlarePower = window(0.22f, 0.35f, 0.65f, 0.78f, 0.6f);
    planet->m_curveMoonGlowPower =
        engine::AnimationCurve({{0, 1}, {0.2f, 1}, {0.28f, 0}, {0.72f, 0}, {0.8f, 1}, {1, 1}});
    planet->m_curveMoonFlarePower =
        engine::AnimationCurve({{0, 0.5f}, {0.2f, 0.5f}, {0.28f, 0}, {0.72f, 0}, {0.8f, 0.5f}, {1, 0.5f}});
    auto body = [&](const char* name, const char* art, float y, const char* glowMat, const char* flareMat,
                    engine::Color tint) {
        Node b = spriteNode(pivot, name, art, {0, y, 0}, kPlanet + 2, 1.f, false);
        b->getComponent<engine::SpriteRenderer>()->setMaterial(engine::Material::named(glowMat, "Glow"));
        Node glow = spriteNode(b, "Glow", "world_glow", {0, 0, 0}, kPlanet, 4.f, false);
        glow->getComponent<engine::SpriteRenderer>()->setMaterial(engine::Material::named(glowMat, "Glow"));
        glow->getComponent<engine::SpriteRenderer>()->setColor(tint);
        Node flare = spriteNode(b, "Flare", "world_glow", {0, 0, 0}, kPlanet + 1, 1.8f, false);
        flare->getComponent<engine::SpriteRenderer>()->setMaterial(engine::Material::named(flareMat, "Glow"));
    };
    // At day position 0 the pivot's rotation is 360: the moon is up, the sun below.
    body("Sun", "world_sun", -10.f, "World/SunGlow", "World/SunFlare", {1, 0.85f, 0.5f, 0.7f});
    body("Moon", "world_moon", 10.f, "World/MoonGlow", "World/MoonFlare", {0.7f, 0.8f, 1, 0.45f});

    Node stars = camera.child("Stars").position({0, 4, 35});
    auto* ps = stars.add<engine::ParticleSystem>();
    ps->setSpriteName("world_star");
    ps->setEmitBox({34, 10});
    ps->setStartSpeed(0.02f);
    ps->setStartLifetime(6);
    ps->setStartSize(0.14f);
    ps->setStartColor({1, 1, 0.9f, 0.9f});
    ps->setEndColor({1, 1, 1, 0});
    ps->setSortingOrder(kStars);
    ps->setMaxParticles(160);
    auto* star = stars.add<Star>();
    star->m_partcle = ps;
    star->m_curveParticle =
        engine::AnimationCurve({{0, 24}, {0.18f, 24}, {0.26f, 0}, {0.76f, 0}, {0.84f, 24}, {1, 24}});
}

void buildWater(const Node& world) {
    Node water = world.child("Water");
    // The water reaches the deepest sea's floor (52 below), so a hook followed down never leaves it.
    Node back = spriteNode(water, "Back", "world_water", {50, -30.05f, 5}, kWaterBack, 1.f, false);
    back.scale({400, 93.6f, 1});
    back->getComponent<engine::SpriteRenderer>()->setMaterial(
        engine::Material::named(DayContent::kWaterBack, "Gradient"));
    // As wide as the water: a narrower glow showed its square ends as pale strips at sea.
    Node ray = spriteNode(water, "LightRay", "world_lightray", {50, -2.2f, 4}, kLightRay, 1.f, false);
    ray.scale({400, 1.7f, 1});
    ray->getComponent<engine::SpriteRenderer>()->setMaterial(
        engine::Material::named(DayContent::kLightRay, "LightRay"));
    Node front = spriteNode(water, "Front", "world_water", {50, -30.1f, -2}, kWaterFront, 1.f, false);
    front.scale({400, 93.4f, 1});
    front->getComponent<engine::SpriteRenderer>()->setMaterial(
        engine::Material::named(DayContent::kWaterFront, "Water"));
    // Edge to edge (the art is 5.12 wide): overlapping strips doubled their alpha into pale bars. They run
    // from left of the island (-42.6) to past the longest sea's run end (110, the Map table) and the
    // camera's half width (126.4).
    for (int i = 0; i < 33; ++i) {
        Node w = spriteNode(water, "Waves" + std::to_string(i), "world_waves", {-40.f + i * 5.12f, 0.05f, -3}, kWaves,
                            1.f, false);
        w->getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0.55f});
    }
}

// Clouds drift east between two markers of their layer and start again.
void cloud(const Node& layer, const std::string& name, float y, float x, float fromX, float toX, float speed,
           float scale, const char* art = "world_cloud") {
    Node c = spriteNode(layer, name, art, {x, y, 0}, kClouds, scale);
    Node a = layer.child(name + "Start").position({fromX, y, 0});
    Node b = layer.child(name + "End").position({toX, y, 0});
    auto* mover = c.add<CloudMapObject>();
    mover->moveSpeed = speed;
    mover->m_transformCloud = c->transform();
    mover->m_transformStart = a->transform();
    mover->m_transformEnd = b->transform();
}

template <class T>
T* levelObject(const Node& parent, const std::string& name, const std::string& art, Vector3 at, float scale,
               const std::string& placeholderArt) {
    Node placeholder = spriteNode(parent, name + "Plot", placeholderArt, at, kBuilding - 2, 1.f);
    Node obj = spriteNode(parent, name, art, {at.x, at.y + 0.5f, at.z}, kBuilding, scale);
    auto* level = obj.add<T>();
    level->m_activeName = name;
    level->m_deactiveObjects.emplace_back(placeholder.entity());
    return level;
}

std::string two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

void buildIsland(const Node& world, engine::Parallax* parallax) {
    // The far and middle scenery in the camera's parallax layers.
    Node far(parallax->layers()[0].layer->entity());
    Node mid(parallax->layers()[1].layer->entity());
    Node near(parallax->layers()[2].layer->entity());
    spriteNode(far, "IslandHillsFar", "island_hill_far", {-13, 1.2f, 0}, kFar).scale({3.4f, 1.3f, 1});
    spriteNode(far, "IsletWest", "islet_far", {-34, 0.5f, 0}, kFar).scale({1.4f, 1.f, 1});
    spriteNode(mid, "IslandHillsMid", "island_hill_mid", {-12, 1.4f, 0}, kMid).scale({2.6f, 1.1f, 1});
    cloud(far, "CloudA", 7.2f, -20, -45, 30, 0.35f, 1.f);
    cloud(far, "CloudB", 5.6f, -2, -45, 30, 0.25f, 0.8f, "world_cloud_small");
    cloud(mid, "CloudC", 8.4f, -30, -50, 20, 0.5f, 1.2f);
    spriteNode(near, "RockShore", "land_rock", {1.5f, -0.1f, 0}, kNear, 1.f);

    Node island = world.child("Island");
    auto* land = island.add<LandFieldMap>();
    land->m_fieldArea = {-25, -4, 25, 12};
    spriteNode(island, "Sand", "island_sand", {kIslandX, kIslandY, 2}, kIsland).scale({2.6f, 1.3f, 1});
    spriteNode(island, "Grass", "island_grass", {kIslandX, kIslandY + 0.75f, 1}, kIsland + 1).scale({2.2f, 1.0f, 1});

    auto anchor = [](const Node& building, float y) { return building.child("ButtonDummy").position({0, y, 0}); };

    Node house = island.child("House").position({-17.5f, groundY(-17.5f), 0});
    auto* landHouse = house.add<LandHouse>();
    for (int i = 1; i <= 8; ++i)
        levelObject<LandHouseObject>(house, "House" + two(i), "land_house_" + two(i), {0, 0, 0}, 1.f, "land_plot");
    landHouse->m_buttonDummy = anchor(house, 2.6f)->transform();

    Node farm = island.child("Farm").position({-10.5f, groundY(-10.5f), 0});
    auto* landFarm = farm.add<LandFarm>();
    for (int i = 1; i <= 8; ++i)
        levelObject<LandFarmObject>(farm, "Farm" + two(i), "land_farm_" + two(i), {0, 0, 0}, 1.f, "land_plot");
    for (int i = 1; i <= 11; ++i) {
        float px = -3.2f + (i - 1) % 6 * 1.3f, py = (i - 1) / 6 * 0.55f - 0.55f;
        auto* pen =
            levelObject<LandFarmObject>(farm, "Pen" + two(i), "land_pen_" + two(i), {px, py, 0.1f}, 1.f, "land_shell");
        pen->entity()->transform()->setLocalPosition({px, py + 0.25f, 0.1f});
    }
    landFarm->m_buttonDummy = anchor(farm, 2.4f)->transform();

    Node marina = island.child("Marina").position({-3.4f, groundY(-3.4f), 0});
    auto* landMarina = marina.add<LandMarina>();
    for (int i = 1; i <= 8; ++i)
        levelObject<LandMarinaObject>(marina, "Marina" + two(i), "land_marina_" + two(i), {0, 0, 0}, 1.f,
                                      "land_scaffold");
    landMarina->m_buttonDummy = anchor(marina, 2.2f)->transform();

    Node altar = island.child("Altar").position({-22.f, groundY(-22.f) + 0.6f, 0});
    sprite(altar, "land_altar", kBuilding);
    auto* landAltar = altar.add<LandAltar>();
    landAltar->m_buttonDummy = anchor(altar, 1.8f)->transform();

    // Trees and flowers between the buildings.
    const float trees[] = {-24.f, -20.f, -14.5f, -7.f, -1.2f};
    for (size_t i = 0; i < std::size(trees); ++i)
        spriteNode(island, "Palm" + std::to_string(i), i % 2 ? "land_tree" : "land_palm",
                   {trees[i], groundY(trees[i]) + 0.75f, 0.5f}, kBuilding - 5);
    for (int i = 0; i < 8; ++i) {
        float x = -23.f + i * 2.7f;
        spriteNode(island, "Flower" + std::to_string(i), "land_flower", {x, groundY(x) + 0.2f, 0.2f}, kBuilding - 4);
    }

    // Decorations, shown once their goals are reached.
    static const char* decoArt[] = {
        "deco_driftwoodbench",   "deco_shelllantern",   "deco_flowerbed",    "deco_fishingnetrack",
        "deco_rowboatplanter",   "deco_buoytotem",      "deco_anchorstatue", "deco_tideclock",
        "deco_coralarch",        "deco_turtlefountain", "deco_windmilltoy",  "deco_lighthousemodel",
        "deco_whalebones",       "deco_pearlthrone",    "deco_kelpgarden",   "deco_shipinabottle",
        "deco_goldenfishstatue", "deco_abysscrystal",   "deco_treasurepile", "deco_leviathanskull"};
    for (int i = 0; i < 20; ++i) {
        float x = -23.5f + i * 1.15f;
        Node d =
            spriteNode(island, "Deco" + two(i + 1), decoArt[i], {x, groundY(x) + 0.1f, 0.3f}, kBuilding + 2, 0.55f);
        auto* deco = d.add<LandDeco>();
        deco->m_tableId = i + 1;
        deco->m_skeleton = d.add<engine::Skeleton>();
    }

    // The harbour: a pier, a shed whose windows light up at night, and a lamp.
    Node harbor = island.child("Harbor").position({1.2f, 0.35f, 0});
    for (int i = 0; i < 3; ++i)
        spriteNode(harbor, "Post" + std::to_string(i), "pier_post", {-1.f + i * 1.6f, -0.3f, 0.1f}, kBuilding - 3);
    spriteNode(harbor, "Pier", "pier_plank", {0.6f, 0.1f, 0}, kBuilding - 2).scale({1.6f, 1, 1});
    spriteNode(harbor, "Shed", "harbor_shed", {-0.6f, 1.1f, 0}, kBuilding - 1);
    auto windowMat = engine::Material::named("World/HarborWindow");
    Node win = spriteNode(harbor, "Window", "harbor_window", {-0.6f, 0.95f, -0.1f}, kBuilding, 0.7f, false);
    win->getComponent<engine::SpriteRenderer>()->setMaterial(windowMat);
    Node lamp = spriteNode(harbor, "Lamp", "harbor_lamp", {2.1f, 1.0f, 0}, kBuilding);
    Node glow = spriteNode(lamp, "Light", "world_glow", {0, 0, 0}, kBuilding + 1, 2.4f, false);
    glow->getComponent<engine::SpriteRenderer>()->setColor({1, 0.8f, 0.4f, 0.8f});
    auto* harborObj = harbor.add<HarborMapObject>();
    harborObj->m_objLight = glow.entity();
    harborObj->m_matWindow = windowMat;
    harborObj->m_windowDefaultColor = {0.55f, 0.7f, 0.85f, 1};
    harborObj->m_windowLightColor = {1, 0.85f, 0.45f, 1};
    harborObj->m_nightStartEvaluate = 0.78f;
    harborObj->m_nightEndEvaluate = 1.f;
    // The lamps of the island: evening and early-morning windows (a night window does not wrap).
    const float lamps[] = {-19.5f, -8.5f};
    for (size_t i = 0; i < std::size(lamps); ++i)
        for (int half = 0; half < 2; ++half) {
            Node l = island.child("NightLight" + std::to_string(i) + (half ? "Dawn" : "Dusk"))
                         .position({lamps[i], groundY(lamps[i]) + 1.2f, 0});
            Node light = spriteNode(l, "Glow", "world_glow", {0, 0, 0}, kBuilding + 3, 2.f, false);
            light->getComponent<engine::SpriteRenderer>()->setColor({1, 0.75f, 0.35f, 0.7f});
            auto* lm = l.add<LightMapObject>();
            lm->m_objLight = light.entity();
            lm->m_nightStartEvaluate = half ? -1.f : 0.78f;
            lm->m_nightEndEvaluate = half ? 0.22f : 1.01f;
        }
    spriteNode(island, "HarborLampPost", "harbor_lamp", {lamps[0], groundY(lamps[0]) + 0.9f, 0.2f}, kBuilding);
    spriteNode(island, "FarmLampPost", "harbor_lamp", {lamps[1], groundY(lamps[1]) + 0.9f, 0.2f}, kBuilding);

    // The angler on the pier and the boat at its end: their models come from the equipped rows.
    Node character = island.child("Character").position({0.2f, 0.55f, -0.2f});
    auto* ch = character.add<Character>();
    Node boat = island.child("Boat").position({3.6f, 0.f, -0.2f});
    auto* bt = boat.add<Boat>();
    auto* hull = boat.add<engine::physics::BoxCollider>();
    hull->setSize({3.2f, 1.0f});
    hull->setCenter({0, 0.4f});
    hull->setTrigger(true);  // moored: nothing collides with it
    bt->m_boxcollider = hull;
    land->m_house = landHouse;
    land->m_farm = landFarm;
    land->m_marina = landMarina;
    land->m_altar = landAltar;
    land->m_character = ch;
    land->m_boat = bt;
}
}  // namespace

void PlayWorld::build(engine::Entity* rootEntity, PlayScene* scene) {
    Node root(rootEntity);
    Node world = root.child("World");
    world->setActive(false);  // every reference is set before anything in it wakes

    // The camera rig.
    Node cam = world.child("Main Camera").tag("MainCamera").position({kLandCameraX, kCameraY, -10});
    CameraController* controller = CameraController::createOn(cam.entity());
    controller->mainCamera()->setOrthographicSize(controller->landCameraSize());
    controller->mainCamera()->setBackgroundColor({0.55f, 0.78f, 0.95f, 1});
    buildSky(cam);
    Node parallax = world.child("Parallax");
    for (const char* layer : {"Far", "Mid", "Near"})
        controller->parallax()->addLayer(parallax.child(layer)->transform());

    // The day and its light; the scene's own day object until a sea brings its own.
    Node light = world.child("Directional Light");
    auto* sun = light.add<engine::Light>();
    Node dayNode = world.child("DayController");
    auto* day = dayNode.add<DayController>();
    day->m_dirLight = sun;
    Node defaultDay = dayNode.child("DaySunnyCove");
    day->m_day = DayContent::addDay(defaultDay, "SunnyCove");
    day->setDayEvaluate(0.4f);

    buildWater(world);
    buildIsland(world, controller->parallax());

    // The dummies the play states and the land scroll use.
    Node landDummy = world.child("LandCameraDummy").position({kLandCameraX, kCameraY, 0});
    Node landDefault = world.child("LandCameraDefaultPos").position({kLandCameraX, kCameraY, 0});
    Node fishingDefault = world.child("FishingCameraDefaultPos").position({kFishingCameraX, kCameraY, 0});
    Node enterPos = world.child("FishingEnterPos").position({5, 0, 0});
    Node area = world.child("LandCameraMoveArea").position({kLandCameraX, kCameraY, 0});
    auto* box = area.add<BoxCollider2D>();
    box->setSize({14, 1});
    auto* moveArea = area.add<CameraMoveArea>();
    moveArea->m_collider2D = box;
    controller->setParallaxRootPos(kLandCameraX, kCameraY);
    world->setActive(true);

    if (!scene) return;
    scene->m_cameraController = controller;
    scene->m_daycontroller = day;
    scene->m_landCameraDummy = landDummy->transform();
    scene->m_landCameraDefaultPosDummy = landDefault->transform();
    scene->m_fishingCameraDefaultPosDummy = fishingDefault->transform();
    scene->m_fishingEnterPosDummy = enterPos->transform();
    scene->m_landCameraMoveArea = moveArea;
}
