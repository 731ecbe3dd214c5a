#pragma once
// Sets the play state when the play scene is current; does nothing otherwise
// (also during a scene load, when no scene is current).
#include "framework/core/base/Args.h"
#include "framework/core/msg/Msg.h"
#include "game/flow/play/PlayStateMachine.h"

class MsgSetPlayState : public TLib::Msg {
public:
    MsgSetPlayState(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgSetPlayState(PlayStateMachine::eCase state, const TLib::Args& args);
};
