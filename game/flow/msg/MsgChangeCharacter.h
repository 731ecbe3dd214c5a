#pragma once
// Puts the equipped character on the player (hook and line re-hung from its rod
// end) and on the island.
#include "framework/core/msg/Msg.h"

class MsgChangeCharacter : public TLib::Msg {
public:
    MsgChangeCharacter(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgChangeCharacter();
};
