/*
 * Sets the per-frame count, 50 when there are no settings, and shows each non-null message to the
 * tap before passing it on.
 */
#include "game/flow/msg/GameMsgManager.h"

#include "game/data/settings/GameSettings.h"

void GameMsgManager::initialize() {
    GameSettings* settings = GameSettings::instance();
    TLib::FrameMsgManager<GameMsgManager>::initialize(settings ? settings->msg().oneTimeProcessCount : 50);
}

engine::Event<const std::shared_ptr<TLib::Msg>&>& GameMsgManager::msgTap() {
    static engine::Event<const std::shared_ptr<TLib::Msg>&> tap;
    return tap;
}

void GameMsgManager::addMsg(std::shared_ptr<TLib::Msg> msg) {
    // Must precede the move below, which empties msg.
    if (msg) msgTap().invoke(msg);
    TLib::FrameMsgManager<GameMsgManager>::addMsg(std::move(msg));
}
