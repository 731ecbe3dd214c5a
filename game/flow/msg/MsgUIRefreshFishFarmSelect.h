/*
 * Refreshes when made without arguments; the priority-and-delay constructor just fills the base.
 */
#pragma once
// Refreshes the aquarium selection window.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshFishFarmSelect : public TLib::Msg {
public:
    MsgUIRefreshFishFarmSelect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshFishFarmSelect();
};
