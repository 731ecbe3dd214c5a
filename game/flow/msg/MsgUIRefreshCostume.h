#pragma once
// Refreshes the house window's costume information, then its costume list.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshCostume : public TLib::Msg {
public:
    MsgUIRefreshCostume(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshCostume();
};
