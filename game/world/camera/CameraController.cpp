#include "game/world/camera/CameraController.h"

#include "framework/core/console/Console.h"

void CameraController::awake() { TLib::Console::assertion(static_cast<bool>(m_camera), "m_camera is null"); }

void CameraController::setStateCase(CameraStateMachine::eCase state, const TLib::Args& args) {
    m_state = state;
    m_stateArgs = args;
}

void CameraController::setTarget(engine::Transform* target) { m_target = target; }

void CameraController::setActiveBlur(bool active) {
    if (m_camera && m_camera->blur() != active) m_camera->setBlur(active);
}
