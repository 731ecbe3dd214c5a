#pragma once
// Switches the HUD's island or sea layout.
#include "framework/core/msg/Msg.h"
#include "game/data/keys/eMapFocus.h"

class MsgUISetPlayWindowMode : public TLib::Msg {
public:
    MsgUISetPlayWindowMode(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUISetPlayWindowMode(eMapFocus focus);
};
