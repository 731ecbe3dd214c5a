#pragma once
// Shows or hides the parts of the HUD that moving hides.
#include "framework/core/msg/Msg.h"

class MsgUISetActiveByMovePanel : public TLib::Msg {
public:
    MsgUISetActiveByMovePanel(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUISetActiveByMovePanel(bool active, bool useFade);
};
