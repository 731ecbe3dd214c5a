#pragma once
// Refreshes the inventory window's equipment list item of one equipment id.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshEquipmentItem : public TLib::Msg {
public:
    MsgUIRefreshEquipmentItem(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIRefreshEquipmentItem(int tableId);

    int tableId() const { return m_tableId; }

private:
    int m_tableId = 0;
};
