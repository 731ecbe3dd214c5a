#pragma once
// Asks a yes/no question in the image message window (an image above the
// text). The message keeps what it was given, for the record.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgYesNoImageMessageWindow : public TLib::Msg {
public:
    MsgYesNoImageMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgYesNoImageMessageWindow(std::string spriteName, std::string desc, TLib::Action yesCallback,
                               TLib::Action noCallback, TLib::Action closeCallback, bool userBlur = false,
                               bool lastWindowDeactive = false, int _priority = 0, float _delay = 0.f);

    std::string spriteName;
    std::string desc;
    TLib::Action yesCallback;
    TLib::Action noCallback;
    TLib::Action closeCallback;
    bool userBlur = false;
    bool lastWindowDeactive = false;
};
