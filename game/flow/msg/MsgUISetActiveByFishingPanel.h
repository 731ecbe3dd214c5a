#pragma once
// Shows or hides the parts of the HUD that fishing hides.
#include "framework/core/msg/Msg.h"

class MsgUISetActiveByFishingPanel : public TLib::Msg {
public:
    MsgUISetActiveByFishingPanel(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUISetActiveByFishingPanel(bool active, bool useFade);
};
