// The "Play" scene: its root and interface, the fishing manager, the world
// (camera, day cycle, camera dummies and move area, the island's field
// map), and one object per cut scene, named as the CutScene rows name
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
#include "game/flow/debug/DebugTools.h"
#include "game/flow/cutscene/SlowMotionTrack.h"
#include "game/flow/cutscene/TimelineSpeedController.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/flow/scene/UIPlayScene.h"
#include "game/flow/scene/templates/PlayCutScenes.h"
#include "game/ui/play/UIAreaTitle.h"
#include "game/ui/play/UITouchPanel.h"
#include "game/world/PlayWorld.h"
#include "game/world/map/LandFieldMap.h"

namespace {
using engine::Node;

// Makes an empty child as a position marker and returns its transform, which the play scene keeps
// as a reference.
engine::Transform* dummy(Node parent, const char* name, engine::Vector3 at) {
    return parent.child(name).position(at).entity()->transform();
}

// Fixes the stage as a plain function, so a cut scene in build() needs only its kind, its name and
// the function that fills its stage.
template <class Kind>
Kind* cutScene(engine::Scene& s, const std::string& name, void (*fillStage)(Node stage)) {
    // Only fill is given, so arrival keeps its default of true: each cut scene made this way gets
    // the Conditions/Arrived receiver.
    return PlayCutScenes::add<Kind>(s, name, {fillStage});
}

// Both sprites start inactive, so waking the cut scene's root alone does not show them.
void boat(Node stage) {
    Node b = stage.child("Boat");
    b.add<engine::SpriteRenderer>()->setSprite("Engine/Boat");
    b.active(false);
    Node g = stage.child("Gull");
    g.add<engine::SpriteRenderer>()->setSprite("CutScene/Gull");
    g.active(false);
}

// Scaled to 40 by 24 and sorted at 40, so that it lies over stage sprites of lower order. Both the
// fade-out and the fade-in use it.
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

}  // namespace

// Builds the object in dependency order: timeline, speed controller, stage and interface first,
// then the cut scene from make, which is given references to them. make must return a component,
// since its result is used without a check.
GameCutScene* PlayCutScenes::addRoot(engine::Scene& s, const std::string& name, const Stage& stage,
                                     const std::function<GameCutScene*(engine::Entity* root)>& make) {
    Node root(s.createRoot(name));
    root.active(false);  // it wakes when it first plays, its references set
    auto* timeline = root.add<engine::Timeline>();
    // The object's name also picks the timeline: "CutSceneIntro" loads "Timeline/CutSceneIntro".
    // Renaming one means renaming the other.
    timeline->loadResource("Timeline/" + name);
    auto* speed = root.add<TimelineSpeedController>();
    speed->director = timeline;
    Node stageNode = root.child("Stage");
    if (stage.fill) stage.fill(stageNode);
    if (stage.arrival) root.child("Conditions").child("Arrived").add<CustomTimeline::SlowMotionEvent_Example>();

    Node ui = root.child("UI").fullScreen();
    auto* canvas = ui.add<engine::ui::Canvas>();
    canvas->setSortingOrder(50);
    ui.add<engine::ui::CanvasScaler>()->setReferenceResolution(engine::ui::CanvasScaler::kDesignResolution);
    Node panel = ui.child("TouchPanel").fullScreen();
    // Alpha 0 keeps the full-screen touch panel invisible over the cut scene.
    panel.add<engine::ui::Image>()->setColor({0, 0, 0, 0});
    auto* touch = panel.add<UITouchPanel>();

    GameCutScene* cut = make(root.entity());
    cut->m_playableDirector = timeline;
    cut->m_objUI = ui.entity();
    cut->m_uiTouchPanel = touch;
    // Read after loadResource above, so it is the length of the loaded timeline.
    cut->m_skipTime = timeline->duration();
    // The interface has its own switch: waking the root does not show it until m_objUI is
    // activated too.
    ui.active(false);
    return cut;
}

// The kind decides the component type returned, the last argument the stage. Most results are
// dropped, as addRoot has already linked them; only the altar needs more.
void PlayCutScenes::build(engine::Scene& s) {
    cutScene<IntroCutScene>(s, "CutSceneIntro", boat);
    cutScene<CartoonCutScene>(s, "CutSceneCartoon", page);
    cutScene<GameCutScene>(s, "CutSceneFadeOut", veil);
    cutScene<GameCutScene>(s, "CutSceneFadeIn", veil);
    auto* altar = cutScene<BoxContactCutScene>(s, "CutSceneAltar", sparkle);
    // The altar's kind takes an extra holder, an empty child beside the stage and interface that
    // addRoot made.
    altar->m_contentHolder = altar->entity()->createChild("ContentHolder");
    cutScene<BuildCutScene>(s, "CutSceneBuildHouse", sparkle);
    cutScene<BuildCutScene>(s, "CutSceneBuildFarm", sparkle);
    cutScene<BuildCutScene>(s, "CutSceneBuildMarina", sparkle);
    cutScene<AnimalCutScene>(s, "CutSceneAnimal", sparkle);
    cutScene<BuildCutScene>(s, "CutSceneDeco", sparkle);
}

WM_SCENE(eScene::Play, [](engine::Scene& s) {
    addLoadingManager(s);
    // Filled by the callback during buildGameSceneParts. It keeps the UIPlayScene type, through
    // which the banner is linked below; the callback holds it by reference, so it must not be kept
    // beyond this builder.
    UIPlayScene* ui = nullptr;
    GameSceneParts parts = buildGameSceneParts(s, "PlayScene", [&ui](engine::Entity* e) {
        ui = e->addComponent<UIPlayScene>();
        return ui;
    });
    auto* play = parts.root->addComponent<PlayScene>();
    play->m_ui = parts.ui;
    // The area banner lies under the windows, which open later on the same canvas.
    if (engine::Entity* banner = engine::instantiate(UIAreaTitle::kPath, parts.rootCanvas)) {
        // Hidden from the start. If the template cannot be made, m_uiAreaTitle stays unset and the
        // assertion in UIPlayScene::awake reports it.
        banner->setActive(false);
        ui->m_uiAreaTitle = banner->getComponent<UIAreaTitle>();
    }

    play->m_fishingMgr = s.createRoot("FishingManager")->addComponent<FishingManager>();
    // The world: camera rig, day, water, the island with its buildings, the dummies and the scroll area.
    PlayWorld::build(s.createRoot("WorldRoot"), play);
    Node dummies(s.createRoot("Dummies"));
    play->m_introCameraDefaultPosDummy =
        dummy(dummies, "IntroCameraDefaultPos", {PlayWorld::kLandCameraX, PlayWorld::kCameraY, 0});

    PlayCutScenes::build(s);
    DebugTools::attach(s);  // the cheat panel and overlays, in debug mode only
    finishGameScene(parts);
});
