#pragma once
// Refreshes the boat's and the fishing map's move limits in the play scene.
// Its targets come with the play scene; until they exist the working
// constructor finds nothing to act on.
#include "framework/core/msg/Msg.h"

class MsgRefreshMoveEnd : public TLib::Msg {
public:
    MsgRefreshMoveEnd(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgRefreshMoveEnd() : TLib::Msg(0, 0.f) {}
};
