#pragma once
// Refreshes the farm window's animal list.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFarmAnimals : public TLib::Msg {
public:
    MsgUIRefreshFarmAnimals(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshFarmAnimals();
};
