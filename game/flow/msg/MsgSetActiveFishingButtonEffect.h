#pragma once
// Shows or hides the fishing button's effect.
#include "framework/core/msg/Msg.h"

class MsgSetActiveFishingButtonEffect : public TLib::Msg {
public:
    MsgSetActiveFishingButtonEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgSetActiveFishingButtonEffect(bool active);
};
