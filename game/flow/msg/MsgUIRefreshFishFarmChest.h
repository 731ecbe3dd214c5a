#pragma once
// Refreshes the aquarium window's chest.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFishFarmChest : public TLib::Msg {
public:
    MsgUIRefreshFishFarmChest(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshFishFarmChest();
};
