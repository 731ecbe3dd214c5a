/*
 * Refreshes through the default constructor; the other just forwards to the base.
 */
#pragma once
// Refreshes the carry window.
#include "framework/core/msg/Msg.h"

class MsgUIRefreshCarry : public TLib::Msg {
public:
    MsgUIRefreshCarry(int _priority, float _delay) : TLib::Msg(_priority, _delay) {}
    MsgUIRefreshCarry();
};
