#pragma once
// Pops the floating "cannot move" text over the HUD, with the fail sound.
#include <string>

#include "framework/core/msg/Msg.h"

class MsgUIPopDontMoveTriggerTextEffect : public TLib::Msg {
public:
    MsgUIPopDontMoveTriggerTextEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIPopDontMoveTriggerTextEffect(std::string desc);
};
