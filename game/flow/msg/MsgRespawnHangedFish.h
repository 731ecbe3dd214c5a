#pragma once
// Lets the hooked fish go and reserves its respawn.
#include "framework/core/msg/Msg.h"

class MsgRespawnHangedFish : public TLib::Msg {
public:
    MsgRespawnHangedFish(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgRespawnHangedFish();
};
