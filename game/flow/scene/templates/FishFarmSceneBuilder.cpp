// The aquarium scene "FishFarm": its root and interface with the area
// banner, and the world: a camera over the tank (the tank itself is the
// aquarium map, made by the map manager), deep water behind it.
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UINode.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/keys/eScene.h"
#include "game/flow/scene/FishFarmScene.h"
#include "game/flow/scene/GameSceneBuilder.h"
#include "game/flow/scene/UIFishFarmScene.h"
#include "game/ui/play/UIAreaTitle.h"
#include "game/world/camera/CameraController.h"

WM_SCENE(eScene::FishFarm, [](engine::Scene& s) {
    addLoadingManager(s);
    UIFishFarmScene* ui = nullptr;
    GameSceneParts parts = buildGameSceneParts(s, "FishFarmScene", [&ui](engine::Entity* e) {
        ui = e->addComponent<UIFishFarmScene>();
        return ui;
    });
    auto* farm = parts.root->addComponent<FishFarmScene>();
    farm->m_ui = parts.ui;
    if (engine::Entity* banner = engine::instantiate(UIAreaTitle::kPath, parts.rootCanvas)) {
        banner->setActive(false);
        ui->m_uiAreaTitle = banner->getComponent<UIAreaTitle>();
    }

    engine::Node world(s.createRoot("WorldRoot"));
    // Lowered so that the tank (its floor near y = -6.5) clears the slot drawer.
    engine::Node cam = world.child("Main Camera").tag("MainCamera").position({0, -2.5f, -10});
    CameraController* controller = CameraController::createOn(cam.entity());
    controller->mainCamera()->setBackgroundColor({0.04f, 0.24f, 0.40f, 1});
    farm->m_cameraController = controller;
    // The water column behind the tank: a 4 x 256 gradient stretched over the view.
    engine::Node water = world.child("Water").position({0, -2.5f, 20}).scale({800, 8, 1});
    auto* r = water.add<engine::SpriteRenderer>();
    r->setSprite("Engine/Water");
    r->setSortingOrder(-100);
    finishGameScene(parts);
});
