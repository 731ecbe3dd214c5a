#pragma once
// Asks a yes/no question in the message window. The message keeps what it
// was given, for the record.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgYesNoMessageWindow : public TLib::Msg {
public:
    MsgYesNoMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgYesNoMessageWindow(std::string desc, TLib::Action yesCallback, TLib::Action noCallback,
                          TLib::Action closeCallback, bool userBlur = false, bool lastWindowDeactive = false,
                          int _priority = 0, float _delay = 0.f);

    std::string desc;
    TLib::Action yesCallback;
    TLib::Action noCallback;
    TLib::Action closeCallback;
    bool userBlur = false;
    bool lastWindowDeactive = false;
};
