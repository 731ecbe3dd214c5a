#pragma once
// Blurs the play or aquarium view and stops game time, or the reverse.
#include "framework/core/msg/Msg.h"

class MsgSetActiveBlur : public TLib::Msg {
public:
    MsgSetActiveBlur(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgSetActiveBlur(bool active);
};
