#pragma once
// Pops the floating gold-bonus text over the HUD.
#include <string>

#include "framework/core/msg/Msg.h"

class MsgUIPopTriggerGoldBonusTextEffect : public TLib::Msg {
public:
    MsgUIPopTriggerGoldBonusTextEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIPopTriggerGoldBonusTextEffect(std::string desc);
};
