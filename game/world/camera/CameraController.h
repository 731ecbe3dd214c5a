#pragma once
// The camera component of the play and aquarium scenes. So far it keeps its
// state and target and switches the camera's blur; the camera states, the
// follow and the parallax come with the world.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "framework/core/base/Args.h"
#include "game/world/camera/CameraStateMachine.h"

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Camera> m_camera;

    void awake() override;

    void setStateCase(CameraStateMachine::eCase state, const TLib::Args& args);
    // The only target of the camera, or none.
    void setTarget(engine::Transform* target);
    // Switches the camera's blur when it differs.
    void setActiveBlur(bool active);

    CameraStateMachine::eCase curStateCase() const { return m_state; }
    const TLib::Args& curStateArgs() const { return m_stateArgs; }
    engine::Transform* target() const { return m_target.get(); }
    bool isActiveBlur() const { return m_camera && m_camera->blur(); }

private:
    CameraStateMachine::eCase m_state = CameraStateMachine::eCase::None;
    TLib::Args m_stateArgs;
    engine::Ref<engine::Transform> m_target;
};
