#pragma once
// Refreshes the tab of the window of a building type.
#include "framework/core/msg/Msg.h"
#include "game/data/keys/eBuildingType.h"

class MsgUIRefreshBuildingTab : public TLib::Msg {
public:
    MsgUIRefreshBuildingTab(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIRefreshBuildingTab(eBuildingType type);
};
