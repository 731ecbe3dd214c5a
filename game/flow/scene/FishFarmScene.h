#pragma once
// The root of the aquarium scene "FishFarm". So far it holds the aquarium's
// camera controller; the aquarium's start and end come with the scene.
#include "engine/core/Object.h"
#include "game/flow/scene/GameScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/world/camera/CameraController.h"

class FishFarmScene : public GameScene {
public:
    engine::Ref<CameraController> m_cameraController;
    CameraController* cameraController() const { return m_cameraController.get(); }

protected:
    void onUpdate() override {
        GameScene::onUpdate();
        if (GameUIManager::isInstantiated()) GameUIManager::instance()->onBackKey();
    }
};
