#pragma once
// Puts the equipped boat on the player and the island.
// Its targets come with the play scene; until they exist the working
// constructor finds nothing to act on.
#include "framework/core/msg/Msg.h"

class MsgChangeBoat : public TLib::Msg {
public:
    MsgChangeBoat(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgChangeBoat() : TLib::Msg(0, 0.f) {}
};
