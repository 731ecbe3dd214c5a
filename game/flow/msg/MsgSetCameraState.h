/*
 * Takes a state, a target and optional args for the switch; the priority-and-delay constructor
 * just forwards its pair to the base.
 */
#pragma once
// Switches the play camera's state, then its target.
#include "engine/core/Transform.h"
#include "framework/core/base/Args.h"
#include "framework/core/msg/Msg.h"
#include "game/world/camera/CameraStateMachine.h"

class MsgSetCameraState : public TLib::Msg {
public:
    MsgSetCameraState(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgSetCameraState(CameraStateMachine::eCase state, engine::Transform* target, TLib::Args args = {});
};
