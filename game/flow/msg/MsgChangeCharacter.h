#pragma once
// Puts the equipped character on the player and the island.
// Its targets come with the play scene and the windows; until they exist
// the working constructor finds nothing to act on.
#include "framework/core/msg/Msg.h"

class MsgChangeCharacter : public TLib::Msg {
public:
    MsgChangeCharacter(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgChangeCharacter() : TLib::Msg(0, 0.f) {}
};
