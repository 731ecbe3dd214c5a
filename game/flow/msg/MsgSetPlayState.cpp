/*
 * Calls the play scene from the constructor itself, so the state is handed over before any
 * queueing.
 */
#include "game/flow/msg/MsgSetPlayState.h"

#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"

MsgSetPlayState::MsgSetPlayState(PlayStateMachine::eCase state, const TLib::Args& args) : TLib::Msg(0, 0.f) {
    if (PlayScene* play = GameSceneManager::instance()->getCurrentScene<PlayScene>()) play->setStateCase(state, args);
}
