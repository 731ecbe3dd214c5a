#pragma once
// Resets the bait grade and switches the hook's bait effects off, in the play scene.
#include "framework/core/msg/Msg.h"

class MsgResetHookEffect : public TLib::Msg {
public:
    MsgResetHookEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgResetHookEffect();
};
