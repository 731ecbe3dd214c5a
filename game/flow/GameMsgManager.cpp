/*
 * Passes messages to the library's frame queue and notes the type name of each, in a list that
 * grows until clearSent.
 */
#include "game/flow/GameMsgManager.h"

#include "framework/core/TypeName.h"
#include "game/data/GameSettings.h"

namespace {
std::vector<std::string>& sent() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void GameMsgManager::initialize() {
    GameSettings* settings = GameSettings::instance();
    TLib::FrameMsgManager<GameMsgManager>::initialize(settings ? settings->msg().oneTimeProcessCount : 50);
}

void GameMsgManager::addMsg(std::shared_ptr<TLib::Msg> msg) {
    // The name is taken before the move below empties msg; a null message leaves no name.
    if (msg) sent().push_back(TLib::typeNameOf(*msg));
    TLib::FrameMsgManager<GameMsgManager>::addMsg(std::move(msg));
}

const std::vector<std::string>& GameMsgManager::sentNames() { return sent(); }

void GameMsgManager::clearSent() { sent().clear(); }
