/*
 * Refreshes on default construction; priority and delay merely go to the base.
 */
#pragma once
// Refreshes the shop window.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshShop : public TLib::Msg {
public:
    MsgUIRefreshShop(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshShop();
};
