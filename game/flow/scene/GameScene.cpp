#include "game/flow/scene/GameScene.h"

#include "engine/time/TimeStop.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/StartScene.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/TextCounterManager.h"
#include "game/ui/base/UIMarkerManager.h"

void GameScene::initialize() {
    TLib::Scene::initialize();
    GameSceneManager* manager = GameSceneManager::instance();
    if (manager) manager->setCurrentScene(this);
    engine::TimeStop::restoreNormalSpeed();
    if (!manager) return;
    auto data = std::dynamic_pointer_cast<GameLoadSceneData>(manager->loadData());
    if (data && data->loadDoneCallback) data->loadDoneCallback(1.f);
}

void GameScene::Dispose(bool disposing) {
    if (disposing && !dynamic_cast<StartScene*>(this)) {
        TextCounterManager::Dispose();
        UIMarkerManager::Dispose();
        // Pooled objects go home first: one that sits under a window (a
        // trigger text under the play window) would otherwise go down with it.
        if (GamePoolManager::isInstantiated()) GamePoolManager::instance()->Dispose();
        if (GameUIManager::isInstantiated()) GameUIManager::instance()->Dispose();
    }
    TLib::Scene::Dispose(disposing);
}
