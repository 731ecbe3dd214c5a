#pragma once
// Adds a timed buff to the HUD's buff list.
#include "framework/core/msg/Msg.h"
#include "game/data/keys/eBuffCategory.h"

class MsgUIAddTimeBuff : public TLib::Msg {
public:
    MsgUIAddTimeBuff(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIAddTimeBuff(eBuffCategory category, int idByCategory);
};
