#pragma once
// Gives the play camera its only target (or none).
#include "engine/core/Transform.h"
#include "framework/core/msg/Msg.h"

class MsgSetCameraTarget : public TLib::Msg {
public:
    MsgSetCameraTarget(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgSetCameraTarget(engine::Transform* target);
};
