#pragma once
// Takes a fish out of the carry window's list.
#include "framework/core/msg/Msg.h"
#include "game/data/db/UserCarryDB.h"

class MsgUIRemoveCarryFish : public TLib::Msg {
public:
    MsgUIRemoveCarryFish(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIRemoveCarryFish(const UserCarryDB::CarryItem& item);
};
