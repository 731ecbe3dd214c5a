/*
 * Turns requests from windows and tutorials into either a scene load or a play state change. Scene
 * loads go through startSceneLoading, which wraps the target scene and its data in a loading item
 * and starts the scene loading screen with it. Moves within "Play" look up the current play scene
 * and set its state, directly or after the player agrees.
 */
#include "game/flow/scene/SceneHelper.h"

#include <memory>

#include "engine/core/Object.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eSprite.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/tables/MapTable.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/flow/msg/MsgYesNoImageMessageWindow.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UILoadingScreens.h"

namespace {

// The play scene when it is current by name and by type.
PlayScene* currentPlayScene() {
    // Null unless "Play" is the current scene, which callers take as a reason to do nothing.
    GameSceneManager* manager = GameSceneManager::instance();
    return manager ? manager->tryGetCurrentScene<PlayScene>(eScene::Play) : nullptr;
}

// Takes ownership of the load data and hands it to the loading item, which carries it to the new
// scene.
void startSceneLoading(const char* sceneName, std::shared_ptr<GameLoadSceneData> data) {
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->container->add(std::make_shared<GameLoadingItemLoadScene>(sceneName, std::move(data)));
    GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
}

}  // namespace

void SceneHelper::loadScenePlayReload() {
    auto data = std::make_shared<LoadDataLoadSceneData>();
    data->isReload = true;
    startSceneLoading(eScene::LoadData, data);
    // The screen runs its step after its show, so the play state changes first.
    GameMsgManager::instance()->addMsg(
        std::make_shared<MsgSetPlayState>(PlayStateMachine::eCase::ReloadScene, TLib::Args{}));
}

// The aquarium scene loads itself again; the id in the load data tells it which farm to open.
void SceneHelper::loadSceneFishFarmToFishFarm(int fishFarmId) {
    auto data = std::make_shared<AquariumLoadSceneData>();
    data->fishFarmId = fishFarmId;
    startSceneLoading(eScene::FishFarm, data);
}

// The row is kept as a plain pointer in the question's answer and in the state's arguments, so it
// must outlive both.
void SceneHelper::moveFishingMapFromPlayScene(const MapRow* mapRow, bool noAsk) {
    PlayScene* play = currentPlayScene();
    if (!play || !mapRow || !mapRow->active) return;
    if (noAsk) {
        // Without a question the state changes at once, even while summon works are scheduled, so
        // no warning about them appears.
        play->setStateCase(PlayStateMachine::eCase::MoveFishing, {mapRow});
        return;
    }
    // The answer may come after the scene has gone: then it does nothing.
    auto yes = [scene = engine::Ref<PlayScene>(play), mapRow] {
        if (PlayScene* s = scene.get()) s->setStateCase(PlayStateMachine::eCase::MoveFishing, {mapRow});
    };
    const std::string ask = StringHelper::get(eString::MsgAskMoveMap, StringHelper::get(mapRow->mapNameId));
    GameSchedulerManager* scheduler = GameSchedulerManager::instance();
    // With no scheduler or a summon count of 0, the plain question is enough. With a count of 1 or
    // more, the summon warning is put on the line above the question and shown with a warning
    // icon.
    if (!scheduler || scheduler->GetScheduleWorkCount(eScheduler::Summon) <= 0) {
        GameMsgManager::instance()->addMsg(std::make_shared<MsgYesNoMessageWindow>(ask, yes, nullptr, nullptr));
        return;
    }
    const std::string desc = StringHelper::get(eString::MsgSummonCancle) + "\n" + ask;
    GameMsgManager::instance()->addMsg(
        std::make_shared<MsgYesNoImageMessageWindow>(eSprite::IconWarning, desc, yes, nullptr, nullptr));
}

// Goes at once, without a question; outside the play scene nothing happens.
void SceneHelper::moveLandMapByPlayScene() {
    if (PlayScene* play = currentPlayScene()) play->setStateCase(PlayStateMachine::eCase::MoveLand, {});
}
