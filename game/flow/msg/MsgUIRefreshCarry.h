#pragma once
// Refreshes the carry window when it is open.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshCarry : public TLib::Msg {
public:
    MsgUIRefreshCarry(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    // The carry window comes with the interface; with none open this does nothing.
    MsgUIRefreshCarry() : TLib::Msg(0, 0.f) {}
};
