#pragma once
// Opens the message window as a toast that closes itself after duration seconds.
#include <string>

#include "framework/core/msg/Msg.h"
#include "framework/ui/UIWindowCreateData.h"

class MsgToastMessageWindow : public TLib::Msg {
public:
    MsgToastMessageWindow(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgToastMessageWindow(std::string desc, float duration, TLib::Action closeCallback, bool userBlur = false,
                          bool lastWindowDeactive = false, int _priority = 0, float _delay = 0.f);
};
