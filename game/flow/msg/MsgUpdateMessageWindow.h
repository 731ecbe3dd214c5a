#pragma once
// Opens the update prompt (yes and no) above the loading screens.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgUpdateMessageWindow : public TLib::Msg {
public:
    MsgUpdateMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUpdateMessageWindow(std::string desc, TLib::Action yesCallback, TLib::Action noCallback,
                           TLib::Action closeCallback, bool userBlur = false, bool lastWindowDeactive = false,
                           int _priority = 0, float _delay = 0.f);
};
