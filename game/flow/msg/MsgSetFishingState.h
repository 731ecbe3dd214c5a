#pragma once
// Switches the player's fishing state in the play scene.
#include "framework/core/base/Args.h"
#include "framework/core/msg/Msg.h"
#include "game/world/fishing/FishingStateMachine.h"

class MsgSetFishingState : public TLib::Msg {
public:
    MsgSetFishingState(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgSetFishingState(FishingStateMachine::eCase state, TLib::Args args = {});
};
