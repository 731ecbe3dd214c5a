#pragma once
// Refreshes the house window's food list and food information.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFoodItems : public TLib::Msg {
public:
    MsgUIRefreshFoodItems(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshFoodItems();
};
