#include "game/flow/scene/PlayScene.h"

#include "framework/core/console/Console.h"
#include "game/ui/base/GameUIManager.h"

void PlayScene::setStateCase(PlayStateMachine::eCase state, const TLib::Args& args) {
    TLib::Console::trace("PlayScene setStateCase {0}", static_cast<int>(state));
    m_oldState = m_curState;
    m_curState = state;
    m_stateRequests.push_back({state, args});
}

void PlayScene::onUpdate() {
    GameScene::onUpdate();
    if (GameUIManager::isInstantiated()) GameUIManager::instance()->onBackKey();
}
