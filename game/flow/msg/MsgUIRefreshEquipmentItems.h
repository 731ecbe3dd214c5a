#pragma once
// Refreshes every equipment list of the inventory window.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshEquipmentItems : public TLib::Msg {
public:
    MsgUIRefreshEquipmentItems(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshEquipmentItems();
};
