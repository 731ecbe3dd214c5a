// The fishing map of each sea ("Map/Fishing/FishingMap<Sea>") with its fish,
// chests and items placed from "Map/Fishing/<Sea>Placement", and its
// background ("Map/Background/Background<Sea>"), whose children Far, Mid and
// Near go into the camera's parallax layers of those names.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/world/Skeleton.h"
#include "engine/world/SpriteRenderer.h"
#include "framework/core/console/Console.h"
#include "game/world/fish/Fish.h"
#include "game/world/fish/FishLook.h"
#include "game/world/map/ChestObject.h"
#include "game/world/map/FishFarmFieldMap.h"
#include "game/world/map/FishingFieldMap.h"
#include "game/world/map/ItemObject.h"
#include "game/world/scenery/SceneryObjects.h"

namespace {
using engine::Node;

struct Sea {
    const char* name;
    // The floor's top: below the deepest fish's life area (its depth and five more).
    float floorTop;
    const char* farArt;
    const char* midArt;
    const char* nearArt;
    engine::Color farTint;
};
const Sea kSeas[] = {
    {"SunnyCove", -20, "islet_far", "sea_rock", "land_shell", {1, 1, 1, 1}},
    {"ReedLagoon", -28, "island_hill_far", "sea_reed", "sea_reed", {0.85f, 1, 0.85f, 1}},
    {"CoralShelf", -36, "islet_far", "sea_coral", "sea_coral", {1, 0.92f, 0.95f, 1}},
    {"KelpForest", -45, "island_hill_mid", "sea_kelp", "sea_kelp", {0.75f, 0.9f, 0.8f, 1}},
    {"AbyssTrench", -52, "islet_far", "sea_crystal", "sea_rock", {0.6f, 0.6f, 0.85f, 1}},
};

Node spriteNode(const Node& parent, const std::string& name, const std::string& art, engine::Vector3 at, int order,
                float scale = 1.f) {
    Node n = parent.child(name);
    n.position(at).scale({scale, scale, 1});
    auto* s = n.add<engine::SpriteRenderer>();
    s->setSprite(art);
    s->setSortingOrder(order);
    return n;
}

// A shipped table's rows, read once (the templates are built before the tables load).
const nlohmann::json& shippedRows(const std::string& table) {
    static std::map<std::string, nlohmann::json> read;
    auto [it, first] = read.try_emplace(table);
    if (first) {
        auto text = engine::Resources::loadText(table);
        it->second = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json::array();
        if (!it->second.is_array()) it->second = nlohmann::json::array();
    }
    return it->second;
}

// The first row of a shipped table whose key holds that number, or an empty object.
nlohmann::json shippedRow(const std::string& table, const char* key, int value) {
    for (const auto& row : shippedRows(table))
        if (row.value(key, 0) == value) return row;
    return nlohmann::json::object();
}

nlohmann::json fishRow(int fishId) { return shippedRow("Table/FishTable", "id", fishId); }

// Where the boat's run ends on a sea: the moveEnd of the Map row that opens
// this sea's fishing map, as the fishing manager sets it at sea.
float moveEndOf(const Sea& sea) {
    const std::string file = std::string("FishingMap") + sea.name;
    for (const auto& res : shippedRows("Table/ResourceTable"))
        if (res.value("path", std::string()) == "Map/Fishing" && res.value("fileName", std::string()) == file)
            if (const auto row = shippedRow("Table/MapTable", "fishMapResId", res.value("id", 0)); row.contains("moveEnd"))
                return row.value("moveEnd", 0.f);
    TLib::Console::warning("Fishing map {0}: no Map row opens it", sea.name);
    return 0;
}

// What the hook and the boat touch: a trigger box for the hook's body to
// enter, and a body of its own that enters the boat's box.
void pickUpBody(const Node& node, engine::Vector2 size) {
    auto* box = node.add<engine::physics::BoxCollider>();
    box->setTrigger(true);
    box->setSize(size);
    auto* body = node.add<engine::physics::Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
}

// A rare chest (1001 and up) looks like the normal chest of its level, tinted.
std::string chestArt(int chestId) {
    const int level = chestId > 1000 ? chestId - 1000 : chestId;
    return (chestId > 1000 ? "chest_rare" : "chest_normal") + std::to_string(level) + "_close";
}

// The sea floor, at the bottom of the field area: a hook on a line long enough
// to reach it comes to rest there, and no fish's patrol goes into it.
constexpr float kFloorClearance = 0.6f;

void buildSeaFloor(const Node& root, const Sea& sea, float moveEnd) {
    // From behind the harbour to past the longest line (50) cast from the end of the run.
    constexpr float kFrom = -20.f, kPastTheRun = 60.f;
    const float width = moveEnd + kPastTheRun - kFrom;
    const float centre = kFrom + width * 0.5f;
    Node floor = root.child("SeaFloor").position({centre, sea.floorTop - 1.f, 0});
    floor->setTag("FishingTerrain");
    floor.add<engine::physics::BoxCollider>()->setSize({width, 2.f});
    constexpr float kTile = 20.f;  // the art's width in world units
    for (float x = kFrom; x < kFrom + width + kTile; x += kTile)
        spriteNode(floor, "Sand" + std::to_string(static_cast<int>(x)), "sea_floor", {x - centre, -2.5f, 0}, -40);
    // Rocks, reeds or coral along it, a few boat lengths apart.
    int n = 0;
    for (float x = 4.f; x < moveEnd + 40.f; x += 9.f, ++n)
        spriteNode(floor, "Growth" + std::to_string(n), n % 2 ? sea.nearArt : sea.midArt, {x - centre, 1.6f, 0}, -39,
                   0.8f + 0.15f * static_cast<float>(n % 3));
}

void buildFishingMap(engine::TemplateBuilder& b, const Sea& sea) {
    Node root = b.root(std::string("FishingMap") + sea.name);
    auto* map = root.add<FishingFieldMap>();
    const float moveEnd = moveEndOf(sea);
    map->m_fieldArea = {0, sea.floorTop, moveEnd + 10, -sea.floorTop};
    buildSeaFloor(root, sea, moveEnd);
    const std::string path = std::string("Map/Fishing/") + sea.name + "Placement";
    auto text = engine::Resources::loadText(path);
    auto doc = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        TLib::Console::warning("Fishing map {0}: no placement at {1}", sea.name, path);
        return;
    }
    int n = 0;
    Node normal = root.child("NormalGroup");
    normal.add<FishingFieldNormalGroup>();
    for (const auto& f : doc.value("fish", nlohmann::json::array())) {
        const int fishId = f.value("fishId", 1);
        const nlohmann::json row = fishRow(fishId);
        const std::string art = row.value("spriteName", std::string("fish_sardine"));
        // Bigger grades are drawn bigger.
        const float size = 0.7f + 0.15f * row.value("fishGradeType", 1);
        const float y = f.value("y", -2.f);
        Node fish = normal.child("Fish" + std::to_string(n++)).position({f.value("x", 0.f), y, 0});
        Fish* made = FishLook::build(fish, fishId, art, size);
        made->setUid(f.value("uid", n));
        // A fish's life area reaches no lower than just above the floor.
        made->m_lifeAreaDisY = std::clamp(y - sea.floorTop - kFloorClearance, 0.5f, made->m_lifeAreaDisY);
    }
    for (const auto& c : doc.value("chests", nlohmann::json::array())) {
        const int uid = c.value("uid", 0);
        const int chestId = c.value("chestId", 1);
        Node chest = root.child("Chest" + std::to_string(uid)).position({c.value("x", 0.f), c.value("y", 0.f), -1});
        Node body = spriteNode(chest, "Root", chestArt(chestId), {0, 0, 0}, 5, 0.6f);
        auto* object = chest.add<ChestObject>();
        object->setUid(uid);
        object->m_chestType = static_cast<eChestType>(chestId);
        object->m_respawnTime = c.value("respawnTime", 60.f);
        object->m_root = body->transform();
        pickUpBody(chest, {1.2f, 1.0f});
    }
    for (const auto& it : doc.value("items", nlohmann::json::array())) {
        const int uid = it.value("uid", 0);
        static const char* art[] = {"icon_item_wood", "icon_item_steel", "icon_item_nail", "icon_item_fishstone"};
        const int itemId = it.value("itemId", 1001);
        const char* a = itemId == 1002 ? art[1] : itemId == 1003 ? art[2] : itemId == 2 ? art[3] : art[0];
        Node item =
            spriteNode(root, "Item" + std::to_string(uid), a, {it.value("x", 0.f), it.value("y", 0.f), -1}, 5, 0.45f);
        auto* object = item.add<ItemObject>();
        object->setUid(uid);
        object->m_tableId = itemId;
        object->m_respawnTime = it.value("respawnTime", 60.f);
        // The box is in the item's own units: it is drawn at 0.45.
        pickUpBody(item, {2.0f, 2.0f});
    }
}

void buildBackground(engine::TemplateBuilder& b, const Sea& sea) {
    const float moveEnd = moveEndOf(sea);
    Node root = b.root(std::string("Background") + sea.name);
    Node far = root.child("Far"), mid = root.child("Mid"), near = root.child("Near");
    for (int i = 0; i < 4; ++i) {
        Node hill = spriteNode(far, "Islet" + std::to_string(i), sea.farArt, {14.f + i * 24.f, 0.45f, 0}, -80);
        hill.scale({1.2f + 0.3f * (i % 2), 0.9f + 0.2f * (i % 3), 1});
        hill->getComponent<engine::SpriteRenderer>()->setColor(sea.farTint);
    }
    spriteNode(far, "Lighthouse", "sea_lighthouse", {30, 1.4f, 0}, -79);
    for (int i = 0; i < 3; ++i) {
        float y = 6.5f + i * 0.9f;
        Node c = spriteNode(far, "Cloud" + std::to_string(i), i % 2 ? "world_cloud_small" : "world_cloud",
                            {8.f + i * 22.f, y, 0}, -76, 0.9f + 0.2f * i);
        Node s = far.child("CloudStart" + std::to_string(i)).position({-20, y, 0});
        Node e = far.child("CloudEnd" + std::to_string(i)).position({moveEnd + 30, y, 0});
        auto* cloud = c.add<CloudMapObject>();
        cloud->moveSpeed = 0.3f + 0.15f * i;
        cloud->m_transformCloud = c->transform();
        cloud->m_transformStart = s->transform();
        cloud->m_transformEnd = e->transform();
    }
    for (int i = 0; i < 6; ++i)
        spriteNode(mid, "Rock" + std::to_string(i), sea.midArt, {10.f + i * 14.f, -0.1f, 0}, -70,
                   0.9f + 0.1f * (i % 3));
    for (int i = 0; i < 3; ++i) {
        Node birds = spriteNode(mid, "Birds" + std::to_string(i), i % 2 ? "sea_gull" : "sea_bird",
                                {16.f + i * 19.f, 4.5f + i * 0.6f, 0}, -68);
        birds.add<BirdMapObject>();
    }
    Node flock = spriteNode(near, "FishFlock", "sea_flock", {24, -3.2f, 0}, -42, 1.2f);
    auto* flockObj = flock.add<FishFlockMapObject>();
    flockObj->m_skeleton = flock.add<engine::Skeleton>();
    flockObj->m_delay = 3.f;
    Node star = root.child("ShootingStar");
    Node effect = spriteNode(star, "Effect", "sea_shootingstar", {moveEnd * 0.5f, 8.5f, 0}, -90);
    auto* shooting = star.add<ShootingStarMapObject>();
    shooting->m_objEffect = effect.entity();
    shooting->m_activeStartEvaluate = 0.84f;
    shooting->m_activeEndEvaluate = 0.95f;
}
}  // namespace

#define WM_SEA_TEMPLATES(i)                                                             \
    WM_TEMPLATE(std::string("Map/Fishing/FishingMap").append(kSeas[i].name).c_str(),    \
                [](engine::TemplateBuilder& b) { buildFishingMap(b, kSeas[i]); });      \
    WM_TEMPLATE(std::string("Map/Background/Background").append(kSeas[i].name).c_str(), \
                [](engine::TemplateBuilder& b) { buildBackground(b, kSeas[i]); })
WM_SEA_TEMPLATES(0);
WM_SEA_TEMPLATES(1);
WM_SEA_TEMPLATES(2);
WM_SEA_TEMPLATES(3);
WM_SEA_TEMPLATES(4);

// The aquarium fields: a tank's area for its fish to patrol, its bottom just
// above the sand at y -6.8 where the fish's shadows lie.
#define WM_FISHFARM_TEMPLATE(name, w, h)                                         \
    WM_TEMPLATE("Map/FishFarm/" name, [](engine::TemplateBuilder& b) {           \
        Node root = b.root(name);                                                \
        root.add<FishFarmFieldMap>()->m_fieldArea = {-(w) / 2, -6.5f, w, h};     \
        spriteNode(root, "Floor", "sea_rock", {0, -6.9f, 0}, -40, 1.2f);         \
    })
WM_FISHFARM_TEMPLATE("FishFarmTidePool", 12.f, 8.f);
WM_FISHFARM_TEMPLATE("FishFarmLagoonTank", 14.f, 9.f);
WM_FISHFARM_TEMPLATE("FishFarmCoralTank", 16.f, 9.f);
WM_FISHFARM_TEMPLATE("FishFarmAbyssTank", 18.f, 10.f);
