#pragma once
// The root of the "Play" scene, where the island and the fishing maps are
// played. It wires the fishing manager, the camera and the day cycle to the
// play states, forwards the frame and the physics step to the fishing
// manager, answers the back key, and opens the pause window when the game
// is paused in the middle of a cast. Every state asked for is also noted,
// oldest first, for tests to read.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/core/base/Args.h"
#include "game/flow/play/PlayStateMachine.h"
#include "game/flow/scene/GameScene.h"
#include "game/ui/base/eWindow.h"
#include "game/world/camera/CameraController.h"
#include "game/world/camera/CameraMoveArea.h"
#include "game/world/day/DayController.h"
#include "game/world/fishing/FishingManager.h"

class PlayLoadSceneData;

class PlayScene : public GameScene {
public:
    struct StateRequest {
        PlayStateMachine::eCase state;
        TLib::Args args;
    };

    static constexpr const char* kPauseWindow = eWindow::PauseWindow;
    static constexpr const char* kOptionWindow = eWindow::OptionWindow;
    static constexpr const char* kMoreGameWindow = eWindow::MoreGameWindow;

    PlayScene();
    ~PlayScene() override;

    void setStateCase(PlayStateMachine::eCase state, const TLib::Args& args = {});
    PlayStateMachine::eCase getCurStateCase() const;
    PlayStateMachine::eCase getOldStateCase() const;
    const std::vector<StateRequest>& stateRequests() const { return m_stateRequests; }

    void resetLandCaemraDummy();
    // Whether this is the first area entry since the scene came back from the
    // aquarium; true once, then false (the previous scene's name stays
    // "FishFarm" for the whole scene, so it cannot tell).
    bool takeCameFromFishFarm() { return std::exchange(m_cameFromFishFarm, false); }
    void updateEscapeButton();
    void openPauseWindow(bool pause);

    // The load data the scene came with, when it is the play scene's own.
    std::shared_ptr<PlayLoadSceneData> playLoadSceneData() const;

    FishingManager* fishingMgr() const { return m_fishingMgr.get(); }
    CameraController* cameraController() const { return m_cameraController.get(); }
    DayController* dayController() const { return m_daycontroller.get(); }
    engine::Vector3 introCameraDefaultPos() const { return positionOf(m_introCameraDefaultPosDummy); }
    engine::Vector3 fishingCameraDefaultPos() const { return positionOf(m_fishingCameraDefaultPosDummy); }
    engine::Vector3 landCameraDefaultPos() const { return positionOf(m_landCameraDefaultPosDummy); }
    engine::Transform* landCameraDummy() const { return m_landCameraDummy.get(); }
    CameraMoveArea* landCameraMoveArea() const { return m_landCameraMoveArea.get(); }
    engine::Transform* fishingEnterPosDummy() const { return m_fishingEnterPosDummy.get(); }
    PlayStateMachine& stateMachine() { return *m_playStateMachine; }

    // Assigned in the scene.
    engine::Ref<FishingManager> m_fishingMgr;
    engine::Ref<CameraController> m_cameraController;
    engine::Ref<DayController> m_daycontroller;
    engine::Ref<engine::Transform> m_introCameraDefaultPosDummy;
    engine::Ref<engine::Transform> m_fishingCameraDefaultPosDummy;
    engine::Ref<engine::Transform> m_landCameraDefaultPosDummy;
    engine::Ref<engine::Transform> m_landCameraDummy;
    engine::Ref<CameraMoveArea> m_landCameraMoveArea;
    engine::Ref<engine::Transform> m_fishingEnterPosDummy;

    bool isPauseSummonTime = false;

    void awake() override;
    void fixedUpdate() override;
    void onApplicationPause(bool pause) override;

protected:
    void initialize() override;
    void onUpdate() override;
    void Dispose(bool disposing) override;

private:
    static engine::Vector3 positionOf(const engine::Ref<engine::Transform>& t) {
        return t ? t->position() : engine::Vector3{};
    }

    std::unique_ptr<PlayStateMachine> m_playStateMachine;
    std::vector<StateRequest> m_stateRequests;
    bool m_cameFromFishFarm = false;
};
