#pragma once
// Refreshes the marina window's boat list.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshBoat : public TLib::Msg {
public:
    MsgUIRefreshBoat(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshBoat();
};
