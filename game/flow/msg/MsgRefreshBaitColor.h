#pragma once
// Recolours the hook's bait in the play scene for a bait grade.
#include "framework/core/msg/Msg.h"
#include "game/data/keys/eFishGradeType.h"

class MsgRefreshBaitColor : public TLib::Msg {
public:
    MsgRefreshBaitColor(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgRefreshBaitColor(eFishGradeType type);

    eFishGradeType type() const { return m_type; }

private:
    eFishGradeType m_type{};
};
