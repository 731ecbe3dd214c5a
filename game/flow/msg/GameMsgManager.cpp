#include "game/flow/msg/GameMsgManager.h"

#include "framework/core/base/TypeName.h"
#include "game/data/settings/GameSettings.h"

namespace {
std::vector<std::string>& sent() {
    static std::vector<std::string> names;
    return names;
}
std::vector<std::shared_ptr<TLib::Msg>>& sentObjects() {
    static std::vector<std::shared_ptr<TLib::Msg>> msgs;
    return msgs;
}
}  // namespace

void GameMsgManager::initialize() {
    GameSettings* settings = GameSettings::instance();
    TLib::FrameMsgManager<GameMsgManager>::initialize(settings ? settings->msg().oneTimeProcessCount : 50);
}

void GameMsgManager::addMsg(std::shared_ptr<TLib::Msg> msg) {
    if (msg) {
        sent().push_back(TLib::typeNameOf(*msg));
        sentObjects().push_back(msg);
    }
    TLib::FrameMsgManager<GameMsgManager>::addMsg(std::move(msg));
}

const std::vector<std::string>& GameMsgManager::sentNames() { return sent(); }

void GameMsgManager::clearSent() {
    sent().clear();
    sentObjects().clear();
}

const std::vector<std::shared_ptr<TLib::Msg>>& GameMsgManager::sentMsgs() { return sentObjects(); }
