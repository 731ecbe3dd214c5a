#pragma once
// Refreshes the house window's costume panel and list.
// Its targets come with the play scene and the windows; until they exist
// the working constructor finds nothing to act on.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshCostume : public TLib::Msg {
public:
    MsgUIRefreshCostume(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshCostume() : TLib::Msg(0, 0.f) {}
};
