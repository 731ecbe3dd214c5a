#pragma once
// Shows or hides the HUD of the play window, else of the aquarium window.
#include "framework/core/msg/Msg.h"

class MsgUISetActiveMainPanel : public TLib::Msg {
public:
    MsgUISetActiveMainPanel(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUISetActiveMainPanel(bool active, bool useFade);
};
