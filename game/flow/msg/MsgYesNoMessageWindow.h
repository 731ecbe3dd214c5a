#pragma once
// Asks a yes/no question in the message window. The window comes with the
// game interface; until then the message keeps what it was given.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgYesNoMessageWindow : public TLib::Msg {
public:
    MsgYesNoMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgYesNoMessageWindow(std::string desc, TLib::Action yesCallback, TLib::Action noCallback,
                          TLib::Action closeCallback, bool userBlur = false, bool lastWindowDeactive = false,
                          int _priority = 0, float _delay = 0.f)
        : TLib::Msg(_priority, _delay),
          desc(std::move(desc)),
          yesCallback(std::move(yesCallback)),
          noCallback(std::move(noCallback)),
          closeCallback(std::move(closeCallback)),
          userBlur(userBlur),
          lastWindowDeactive(lastWindowDeactive) {}

    std::string desc;
    TLib::Action yesCallback;
    TLib::Action noCallback;
    TLib::Action closeCallback;
    bool userBlur = false;
    bool lastWindowDeactive = false;
};
