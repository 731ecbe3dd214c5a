#pragma once
// Pops a floating text over the play window (formatted with args when it has any).
#include <string>

#include "framework/core/base/Args.h"
#include "framework/core/msg/Msg.h"
#include "game/ui/base/UITriggerTextEffect.h"

class MsgUIPopTriggerTextEffect : public TLib::Msg {
public:
    MsgUIPopTriggerTextEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIPopTriggerTextEffect(UITriggerTextEffect::Type type, std::string text, TLib::Args args = {});

    UITriggerTextEffect::Type type() const { return m_type; }
    const std::string& text() const { return m_text; }
    const TLib::Args& args() const { return m_args; }

private:
    UITriggerTextEffect::Type m_type{};
    std::string m_text;
    TLib::Args m_args;
};
