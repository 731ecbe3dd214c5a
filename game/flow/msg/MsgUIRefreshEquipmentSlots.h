#pragma once
// Refreshes the equipment slots of the inventory and of the HUD.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshEquipmentSlots : public TLib::Msg {
public:
    MsgUIRefreshEquipmentSlots(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshEquipmentSlots();
};
