/*
 * Forces the loading screen to finish once the base start has run, then activates the cut scene's
 * entity before initializing it.
 */
#include "game/flow/scene/CartoonScene.h"

#include <memory>

#include "framework/core/console/Console.h"
#include "game/data/keys/eUILoading.h"
#include "game/flow/cutscene/GameCutScene.h"
#include "game/flow/scene/GameUILoadingManager.h"

void CartoonScene::awake() {
    GameScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_cartoonCutScene), "m_cartoonCutScene is null");
}

void CartoonScene::initialize() {
    GameScene::initialize();
    if (GameUILoadingManager::isInstantiated()) GameUILoadingManager::instance()->forceDone(eUILoading::Scene, false);
    // With no cut scene set, the start ends here and nothing plays.
    if (CartoonCutScene* cartoon = m_cartoonCutScene.get()) {
        cartoon->entity()->setActive(true);
        cartoon->initialize(std::make_shared<GameCutSceneCreateData>());
    }
}
