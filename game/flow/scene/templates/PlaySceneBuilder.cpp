// The "Play" scene: its root and interface, the camera, the fishing
// manager, the day cycle, the camera dummies and move area, the island's
// field map, and one object per cut scene, named as the CutScene rows name
// them, each with its timeline from "Timeline/<name>".
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Timeline.h"
#include "game/data/keys/eScene.h"
#include "game/flow/cutscene/GameCutScene.h"
#include "game/flow/cutscene/SlowMotionTrack.h"
#include "game/flow/cutscene/TimelineSpeedController.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/ui/play/UITouchPanel.h"
#include "game/world/map/LandFieldMap.h"

namespace {
using engine::Node;

engine::Transform* dummy(Node parent, const char* name, engine::Vector3 at) {
    return parent.child(name).position(at).entity()->transform();
}

void sprite(Node parent, const char* name, const char* art, engine::Vector3 at, engine::Vector3 scale, int order) {
    Node n = parent.child(name);
    n.position(at).scale(scale);
    auto* r = n.add<engine::SpriteRenderer>();
    r->setSprite(art);
    r->setSortingOrder(order);
}

// The island's scenery until the world's field map brings the island and its buildings.
void buildLand(engine::Scene& s) {
    Node land(s.createRoot("LandScenery"));
    sprite(land, "Sea", "Engine/Water", {0, -5.0f, 5}, {5000, 3.2f, 1}, -10);
    sprite(land, "Island", "Engine/Island", {-3.5f, -1.9f, 0}, {1.2f, 1.2f, 1}, 0);
    sprite(land, "House", "Engine/House", {-3.0f, -0.6f, 0}, {0.7f, 0.7f, 1}, 1);
    sprite(land, "Boat", "Engine/Boat", {2.6f, -2.2f, 0}, {1, 1, 1}, 2);
}

// A cut scene's object: inactive until it plays; its stage (the sprites its
// tracks move), its speed-up panel on a canvas of its own, and its timeline.
template <class Kind>
Kind* cutScene(engine::Scene& s, const std::string& name, const std::function<void(Node stage)>& fillStage) {
    Node root(s.createRoot(name));
    root.active(false);  // it wakes when it first plays, its references set
    auto* timeline = root.add<engine::Timeline>();
    timeline->loadResource("Timeline/" + name);
    auto* speed = root.add<TimelineSpeedController>();
    speed->director = timeline;
    Node stage = root.child("Stage");
    if (fillStage) fillStage(stage);
    root.child("Conditions").child("Arrived").add<CustomTimeline::SlowMotionEvent_Example>();

    Node ui = root.child("UI").fullScreen();
    auto* canvas = ui.add<engine::ui::Canvas>();
    canvas->setSortingOrder(50);
    ui.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    Node panel = ui.child("TouchPanel").fullScreen();
    panel.add<engine::ui::Image>()->setColor({0, 0, 0, 0});
    auto* touch = panel.add<UITouchPanel>();

    auto* cut = root.add<Kind>();
    cut->m_playableDirector = timeline;
    cut->m_objUI = ui.entity();
    cut->m_uiTouchPanel = touch;
    cut->m_skipTime = timeline->duration();
    ui.active(false);
    return cut;
}

void boat(Node stage) {
    Node b = stage.child("Boat");
    b.add<engine::SpriteRenderer>()->setSprite("Engine/Boat");
    b.active(false);
    Node g = stage.child("Gull");
    g.add<engine::SpriteRenderer>()->setSprite("CutScene/Gull");
    g.active(false);
}

void veil(Node stage) {
    Node v = stage.child("Veil");
    v.scale({40, 24, 1});
    auto* r = v.add<engine::SpriteRenderer>();
    r->setSprite("CutScene/Veil");
    r->setSortingOrder(40);
    v.active(false);
}

void sparkle(Node stage) {
    Node sp = stage.child("Sparkle");
    auto* r = sp.add<engine::SpriteRenderer>();
    r->setSprite("CutScene/Sparkle");
    r->setSortingOrder(30);
    sp.active(false);
}

void page(Node stage) {
    Node p = stage.child("Page");
    p.add<engine::SpriteRenderer>()->setSprite("CutScene/Page");
    p.active(false);
}

void buildCutScenes(engine::Scene& s) {
    cutScene<IntroCutScene>(s, "CutSceneIntro", boat);
    cutScene<CartoonCutScene>(s, "CutSceneCartoon", page);
    cutScene<GameCutScene>(s, "CutSceneFadeOut", veil);
    cutScene<GameCutScene>(s, "CutSceneFadeIn", veil);
    auto* altar = cutScene<BoxContactCutScene>(s, "CutSceneAltar", sparkle);
    altar->m_contentHolder = altar->entity()->createChild("ContentHolder");
    cutScene<BuildCutScene>(s, "CutSceneBuildHouse", sparkle);
    cutScene<BuildCutScene>(s, "CutSceneBuildFarm", sparkle);
    cutScene<BuildCutScene>(s, "CutSceneBuildMarina", sparkle);
    cutScene<AnimalCutScene>(s, "CutSceneAnimal", sparkle);
    cutScene<BuildCutScene>(s, "CutSceneDeco", sparkle);
}
}  // namespace

WM_SCENE(eScene::Play, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "PlayScene");
    auto* play = parts.root->addComponent<PlayScene>();
    play->m_ui = parts.ui;

    Node cam(s.createRoot("Main Camera"));
    cam.active(false);
    cam.tag("MainCamera").position({0, 0, -10});
    auto* camera = cam.add<engine::Camera>();
    camera->setOrthographicSize(5.4f);
    camera->setBackgroundColor({0.55f, 0.82f, 0.95f, 1});
    play->m_cameraController = CameraController::createOn(cam.entity());

    play->m_fishingMgr = s.createRoot("FishingManager")->addComponent<FishingManager>();
    Node dayNode(s.createRoot("DayController"));
    dayNode.active(false);
    auto* day = dayNode.add<DayController>();
    day->m_dirLight = dayNode.child("DirectionalLight").add<engine::Light>();
    play->m_daycontroller = day;

    Node dummies(s.createRoot("Dummies"));
    play->m_introCameraDefaultPosDummy = dummy(dummies, "IntroCameraDefaultPos", {0, 0, 0});
    play->m_fishingCameraDefaultPosDummy = dummy(dummies, "FishingCameraDefaultPos", {0, 0, 0});
    play->m_landCameraDefaultPosDummy = dummy(dummies, "LandCameraDefaultPos", {0, 0, 0});
    play->m_landCameraDummy = dummy(dummies, "LandCameraDummy", {0, 0, 0});
    play->m_fishingEnterPosDummy = dummy(dummies, "FishingEnterPos", {-8, -2.2f, 0});
    Node area = dummies.child("LandCameraMoveArea");
    area.active(false);
    auto* box = area.add<BoxCollider2D>();
    box->setSize({24, 8});
    auto* moveArea = area.add<CameraMoveArea>();
    moveArea->m_collider2D = box;
    play->m_landCameraMoveArea = moveArea;
    area.active(true);

    buildLand(s);
    buildCutScenes(s);
    cam.active(true);
    dayNode.active(true);
    finishGameScene(parts);
});
