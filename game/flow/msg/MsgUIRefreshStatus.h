#pragma once
// Refreshes the play window's status panel (altar level and experience).
// Its targets come with the play scene and the windows; until they exist
// the working constructor finds nothing to act on.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshStatus : public TLib::Msg {
public:
    MsgUIRefreshStatus(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshStatus() : TLib::Msg(0, 0.f) {}
};
