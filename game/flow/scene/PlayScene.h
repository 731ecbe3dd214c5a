#pragma once
// The root of the "Play" scene, where the island and the fishing maps are
// played. Its play states come with the play scene itself; until then a
// state asked for is kept as the current one (the previous one as the old),
// and every request is noted, oldest first, for tests to read.
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/base/Args.h"
#include "game/flow/play/PlayStateMachine.h"
#include "game/flow/scene/GameScene.h"
#include "game/world/camera/CameraController.h"
#include "game/world/camera/CameraMoveArea.h"
#include "game/world/day/DayController.h"
#include "game/world/fishing/FishingManager.h"

class PlayScene : public GameScene {
public:
    struct StateRequest {
        PlayStateMachine::eCase state;
        TLib::Args args;
    };

    void setStateCase(PlayStateMachine::eCase state, const TLib::Args& args = {});
    PlayStateMachine::eCase getCurStateCase() const { return m_curState; }
    PlayStateMachine::eCase getOldStateCase() const { return m_oldState; }

    const std::vector<StateRequest>& stateRequests() const { return m_stateRequests; }

    // Assigned in the scene.
    engine::Ref<FishingManager> m_fishingMgr;
    engine::Ref<CameraController> m_cameraController;
    FishingManager* fishingMgr() const { return m_fishingMgr.get(); }
    CameraController* cameraController() const { return m_cameraController.get(); }
    // The world of the scene (built with it): the day, where the rig arrives at
    // sea, what the island camera follows and the land scroll moves, the
    // island's scroll bounds and the two default camera positions.
    engine::Ref<DayController> m_daycontroller;
    engine::Ref<engine::Transform> m_fishingEnterPosDummy;
    engine::Ref<engine::Transform> m_landCameraDummy;
    engine::Ref<CameraMoveArea> m_landCameraMoveArea;
    engine::Ref<engine::Transform> m_landCameraDefaultPosDummy;
    engine::Ref<engine::Transform> m_fishingCameraDefaultPosDummy;
    DayController* dayController() const { return m_daycontroller.get(); }
    engine::Transform* landCameraDummy() const { return m_landCameraDummy.get(); }

protected:
    void onUpdate() override;

private:
    PlayStateMachine::eCase m_curState = PlayStateMachine::eCase::Init;
    PlayStateMachine::eCase m_oldState = PlayStateMachine::eCase::Init;
    std::vector<StateRequest> m_stateRequests;
};
