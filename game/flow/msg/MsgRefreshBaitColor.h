#pragma once
// Recolours the hook's bait in the play scene for a bait grade.
#include "framework/core/msg/Msg.h"
#include "game/data/keys/eFishGradeType.h"

class MsgRefreshBaitColor : public TLib::Msg {
public:
    MsgRefreshBaitColor(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    // The hook comes with the fishing rig; without a play scene this does nothing.
    explicit MsgRefreshBaitColor(eFishGradeType type) : TLib::Msg(0, 0.f), m_type(type) {}

    eFishGradeType type() const { return m_type; }

private:
    eFishGradeType m_type{};
};
