#pragma once
// Refreshes the marina window's boat list when it is open.
// The window comes with the interface; until it exists the working
// constructor finds nothing to act on.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshBoat : public TLib::Msg {
public:
    MsgUIRefreshBoat(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshBoat() : TLib::Msg(0, 0.f) {}
};
