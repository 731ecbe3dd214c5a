/*
 * Takes separate callbacks for the OK button and for closing; the two-argument constructor takes
 * neither and just forwards its values to the base.
 */
#pragma once
// Opens the message window with an OK button.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgOKMessageWindow : public TLib::Msg {
public:
    MsgOKMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgOKMessageWindow(std::string desc, TLib::Action yesCallback, TLib::Action closeCallback, bool userBlur = false,
                       bool lastWindowDeactive = false, int _priority = 0, float _delay = 0.f);
};
