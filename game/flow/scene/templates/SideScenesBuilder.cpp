// The side scenes: "Cartoon" (the intro cartoon as a scene of its own, over
// a morning sea), "MapEditor" (straight on to "Start") and "AppTracker" (the
// word on tracking before the game).
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/eScene.h"
#include "game/flow/cutscene/GameCutScene.h"
#include "game/flow/scene/AppTrackerScene.h"
#include "game/flow/scene/CartoonScene.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/MapEditorScene.h"
#include "game/flow/scene/UIAppTrackerScene.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/flow/scene/templates/PlayCutScenes.h"
#include "game/ui/base/Style.h"
#include "game/ui/base/templates/WindowFrame.h"

namespace {
using engine::Node;
using engine::ui::TextAnchor;
namespace wf = WindowFrame;

// Order settles what covers what on the stage, and a higher one is drawn in front. The cartoon's z
// values fall as its orders rise, so both agree with a camera at z -10.
void sprite(Node parent, const char* name, const char* art, engine::Vector3 at, engine::Vector3 scale, int order) {
    Node n = parent.child(name).position(at).scale(scale);
    auto* r = n.add<engine::SpriteRenderer>();
    r->setSprite(art);
    r->setSortingOrder(order);
}

// The cartoon's camera and its stage: the sea under the sky, the island and
// the boat, and the page its timeline turns.
CartoonCutScene* cartoon(engine::Scene& s) {
    // The scene has no world builder to bring a camera, so it makes its own: orthographic, and
    // cleared to the sky colour where no sprite reaches.
    Node cam(s.createRoot("Main Camera"));
    cam.tag("MainCamera").position({0, 0, -10});
    auto* camera = cam.add<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(5);
    camera->setBackgroundColor(Style::kSky);

    PlayCutScenes::Stage stage;
    stage.fill = [](Node on) {
        sprite(on, "Sky", "Engine/Sky", {0, 2.5f, 5}, {500, 3.9f, 1}, -20);  // a 4 x 256 gradient: 20 x 10 units
        // By the sky's measure of 100 pixels to a unit, the sea is 500 x 4 / 100 = 20 units wide
        // and 1.6 x 256 / 100, about 4.1, high.
        sprite(on, "Sea", "Engine/Water", {0, -3.5f, 4}, {500, 1.6f, 1}, -10);
        sprite(on, "Sun", "world_sun", {5.5f, 3, 3}, {1, 1, 1}, -5);
        sprite(on, "Island", "Engine/Island", {-4, -1.2f, 2}, {1, 1, 1}, 0);
        sprite(on, "Boat", "Engine/Boat", {3, -1.8f, 1}, {1, 1, 1}, 1);
        // Named as on the play scene's stage, since both scenes load "Timeline/CutSceneCartoon".
        // It starts inactive there too.
        Node page = on.child("Page");
        page.add<engine::SpriteRenderer>()->setSprite("CutScene/Page");
        page.active(false);
    };
    stage.arrival = false;  // the cartoon has no arrival to slow down for
    return PlayCutScenes::add<CartoonCutScene>(s, "CutSceneCartoon", stage);
}
}  // namespace

// The cut scene is built before finishGameScene and handed to CartoonScene, which holds the only
// link to it made here.
WM_SCENE(eScene::Cartoon, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "CartoonScene");
    auto* scene = parts.root->addComponent<CartoonScene>();
    scene->m_ui = parts.ui;
    scene->m_cartoonCutScene = cartoon(s);
    finishGameScene(parts);
});

// It has no stage or extra interface; MapEditorScene gets just the common parts.
WM_SCENE(eScene::MapEditor, [](engine::Scene& s) {
    addLoadingManager(s);
    GameSceneParts parts = buildGameSceneParts(s, "MapEditorScene");
    parts.root->addComponent<MapEditorScene>()->m_ui = parts.ui;
    finishGameScene(parts);
});

WM_SCENE(eScene::AppTracker, [](engine::Scene& s) {
    addLoadingManager(s);
    // The callback sets this while the parts are built. The button code below needs the
    // UIAppTrackerScene type for its handler and its m_btnContinue link.
    UIAppTrackerScene* ui = nullptr;
    GameSceneParts parts = buildGameSceneParts(s, "AppTrackerScene", [&ui](engine::Entity* e) {
        ui = e->addComponent<UIAppTrackerScene>();
        return ui;
    });
    parts.root->addComponent<AppTrackerScene>()->m_ui = parts.ui;

    // The elements are placed by anchors as shares of the screen, with 0 at the bottom: island at
    // 0.72, title at 0.52, text at 0.38 and button at 0.16, so they keep their order at other
    // screen shapes.
    Node screen = Node(parts.rootCanvas).child("AppTracker").fullScreen();
    screen.add<engine::ui::Image>()->setColor(Style::kSeaDeep);
    Node island = screen.child("Island").rect({0.5f, 0.72f}, {280, 280});
    auto* art = island.add<engine::ui::Image>();
    art->setSprite("Engine/Island");
    // The picture is decoration and must not take pointer input.
    art->setRaycastTarget(false);
    wf::stringText(screen.child("Title").rect({0.5f, 0.52f}, {1200, 112}), 620001, 72, Style::kWhite,
                   TextAnchor::MiddleCenter);
    // Wrapped, unlike the title, so a long translation breaks into lines within the 1280 width.
    wf::stringText(screen.child("Desc").rect({0.5f, 0.38f}, {1280, 200}), 42937, Style::kBodySize, Style::kWhite,
                   TextAnchor::MiddleCenter)
        ->setWrap(true);
    Node button = screen.child("ContinueButton").rect({0.5f, 0.16f}, {Style::kButtonWidth + 64, Style::kButtonHeight});
    auto* continueButton = wf::button(button, Style::kAction, 42936);
    // The click holds a Ref and not the raw pointer: if the interface is gone by then, the tap
    // does nothing.
    continueButton->onClick([r = engine::Ref<UIAppTrackerScene>(ui)] {
        if (r) r->onOpenAppTrackingAlert();
    });
    ui->m_btnContinue = continueButton;
    finishGameScene(parts);
});
