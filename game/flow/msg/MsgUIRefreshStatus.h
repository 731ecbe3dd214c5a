#pragma once
// Refreshes the HUD's status panel (altar level and experience).
#include "framework/core/msg/Msg.h"

class MsgUIRefreshStatus : public TLib::Msg {
public:
    MsgUIRefreshStatus(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshStatus();
};
