#pragma once
// Refreshes a page of the quest window.
#include "framework/core/msg/Msg.h"
#include "game/ui/window/UIRefreshWindows.h"

class MsgUIRefreshQuest : public TLib::Msg {
public:
    MsgUIRefreshQuest(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    explicit MsgUIRefreshQuest(eQuestTab tab);
};
