#pragma once
// The root of the aquarium scene "FishFarm": one aquarium's tank, its fish
// and the aquarium window. Its start shows the aquarium named by the load
// data and brings the aquarium's heart collection up to the clock; the back
// key answers through the last window as in the play scene.
#include "engine/core/Object.h"
#include "game/flow/scene/GameScene.h"
#include "game/world/camera/CameraController.h"

class FishFarmScene : public GameScene {
public:
    using GameScene::Dispose;

    engine::Ref<CameraController> m_cameraController;
    CameraController* cameraController() const { return m_cameraController.get(); }

    void awake() override;
    void updateEscapeButton();

protected:
    void initialize() override;
    void onUpdate() override;
    void Dispose(bool disposing) override;
};
