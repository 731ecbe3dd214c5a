#pragma once
// Refreshes every equipment list of the inventory window's equipment panel
// when the window is open.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshEquipmentItems : public TLib::Msg {
public:
    MsgUIRefreshEquipmentItems(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    // The inventory window comes with the interface; with none open this does nothing.
    MsgUIRefreshEquipmentItems() : TLib::Msg(0, 0.f) {}
};
