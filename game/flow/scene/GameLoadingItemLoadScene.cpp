/*
 * Two ways to load a scene as a loading step: one hands its callback to the load data, the other
 * hands it straight to the scene manager.
 */
#include "game/flow/scene/GameLoadingItemLoadScene.h"

#include "framework/core/console/Console.h"
#include "game/flow/scene/GameSceneManager.h"

void GameLoadingItemLoadScene::run(TLib::Loading::ProgressCallback callback) {
    auto data = std::dynamic_pointer_cast<GameLoadSceneData>(loadSceneData());
    if (!data) {
        TLib::Console::error("Failed GameLoadingItemLoadScene.run(), {0} has no load data", sceneName());
        if (callback) callback(1.f);
        return;
    }
    // Set before the load starts, because GameScene::initialize() looks for it in the manager's
    // load data.
    data->loadDoneCallback = std::move(callback);
    GameSceneManager::instance()->loadScene(sceneName(), data);
}

void GameLoadingItemAsyncLoadScene::run(TLib::Loading::ProgressCallback callback) {
    GameSceneManager::instance()->asyncLoadScene(sceneName(), std::move(callback), loadSceneData());
}
