#pragma once
// Switches the hook effect of one equipment type on or off in the play scene.
#include "framework/core/msg/Msg.h"
#include "game/data/keys/eEquipmentType.h"

class MsgSetActiveHookEffect : public TLib::Msg {
public:
    MsgSetActiveHookEffect(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgSetActiveHookEffect(eEquipmentType type, bool active);

    eEquipmentType type() const { return m_type; }
    bool active() const { return m_active; }

private:
    eEquipmentType m_type{};
    bool m_active = false;
};
