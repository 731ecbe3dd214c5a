#pragma once
// Refreshes the aquarium window's cell of one fish (its production is over).
// The window comes with the interface; with none open this does nothing.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFishFarmSlot : public TLib::Msg {
public:
    explicit MsgUIRefreshFishFarmSlot(int _slotUID, int _priority = 0, float _delay = 0.f)
        : TLib::Msg(_priority, _delay), slotUID(_slotUID) {}

    int slotUID = 0;
};
