/*
 * Declares a message whose text constructor defaults to priority 0 and no delay; the two-argument
 * constructor just forwards its values to the base.
 */
#pragma once
// Opens the message window with a plain message.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgMessageWindow : public TLib::Msg {
public:
    MsgMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgMessageWindow(std::string desc, TLib::Action closeCallback, bool userBlur = false,
                     bool lastWindowDeactive = false, int _priority = 0, float _delay = 0.f);
};
