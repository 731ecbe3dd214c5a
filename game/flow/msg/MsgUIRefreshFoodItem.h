#pragma once
// Refreshes one food of the house window, then the food information.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFoodItem : public TLib::Msg {
public:
    MsgUIRefreshFoodItem(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIRefreshFoodItem(int tableId);
};
