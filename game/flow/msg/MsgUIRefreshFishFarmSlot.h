#pragma once
// Refreshes the aquarium window's cell of one fish (its production is over).
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFishFarmSlot : public TLib::Msg {
public:
    explicit MsgUIRefreshFishFarmSlot(int _slotUID, int _priority = 0, float _delay = 0.f);

    int slotUID = 0;
};
