#pragma once
// Refreshes the boat's and the fishing map's move limits in the play scene.
#include "framework/core/msg/Msg.h"

class MsgRefreshMoveEnd : public TLib::Msg {
public:
    MsgRefreshMoveEnd(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgRefreshMoveEnd();
};
