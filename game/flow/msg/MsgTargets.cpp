/*
 * Walks from manager to scene to player to hook and returns null at the first missing link, so
 * callers need to test only the final pointer.
 */
#include "game/flow/msg/MsgTargets.h"

#include "game/data/keys/eScene.h"
#include "game/flow/scene/FishFarmScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/fishing/FishingManager.h"
#include "game/world/rig/Player.h"

PlayScene* MsgTargets::playScene() {
    // Checked first so that instance() is asked only once the manager exists.
    if (!GameSceneManager::isInstantiated()) return nullptr;
    return GameSceneManager::instance()->getCurrentScene<PlayScene>();
}

PlayScene* MsgTargets::playSceneByName() {
    if (!GameSceneManager::isInstantiated()) return nullptr;
    return GameSceneManager::instance()->tryGetCurrentScene<PlayScene>(eScene::Play);
}

FishFarmScene* MsgTargets::fishFarmSceneByName() {
    if (!GameSceneManager::isInstantiated()) return nullptr;
    return GameSceneManager::instance()->tryGetCurrentScene<FishFarmScene>(eScene::FishFarm);
}

Player* MsgTargets::player(PlayScene* scene) {
    FishingManager* fishing = scene ? scene->fishingMgr() : nullptr;
    return fishing ? fishing->player() : nullptr;
}

FishHook* MsgTargets::hook(PlayScene* scene) {
    // A null scene is fine here: player passes it on as null. The hook is returned as a plain
    // pointer that the caller doesn't own.
    Player* p = player(scene);
    return p ? p->m_fishHook.get() : nullptr;
}

UIPlayWindow* MsgTargets::playWindow() { return window<UIPlayWindow>(UIPlayWindow::kPath); }
