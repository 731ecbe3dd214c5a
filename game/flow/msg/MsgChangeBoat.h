#pragma once
// Puts the equipped boat on the player and on the island.
#include "framework/core/msg/Msg.h"

class MsgChangeBoat : public TLib::Msg {
public:
    MsgChangeBoat(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgChangeBoat();
};
