#pragma once
// Pops the disappear effect at the hook, with the fish's flap when asked.
#include "framework/core/msg/Msg.h"

class MsgPopDisappearEffect : public TLib::Msg {
public:
    MsgPopDisappearEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgPopDisappearEffect(bool playSE = true);
};
