/*
 * Holds the player on the tracking notice until the advert manager is ready, then loads "Play".
 * The button press disables the button, starts the manager and begins coWait, which checks it once
 * a frame and calls loadScene.
 */
#include "game/flow/scene/UIAppTrackerScene.h"

#include <memory>

#include "engine/ui/Button.h"
#include "framework/core/console/Console.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eUILoading.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "services/ads/GameAdsManager.h"

void UIAppTrackerScene::awake() {
    UIGameScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_btnContinue), "m_btnContinue is null");
}

void UIAppTrackerScene::initialize() {
    UIGameScene::initialize();
    // Ends the loading screen that covered the way here, so that the notice can be seen.
    if (GameUILoadingManager::isInstantiated()) GameUILoadingManager::instance()->forceDone(eUILoading::Scene, false);
}

void UIAppTrackerScene::onOpenAppTrackingAlert() {
    // Disabled first, so a second press cannot start the manager and the wait again.
    if (engine::ui::Button* button = m_btnContinue.get()) button->setInteractable(false);
    GameAdsManager::instance()->initialize();
    startRoutine(coWait());
}

engine::Routine UIAppTrackerScene::coWait() {
    while (!GameAdsManager::instance()->initialized()) co_await engine::nextFrame();
    loadScene();
}

void UIAppTrackerScene::loadScene() {
    // Guards the load itself, since loadScene is public and can also be called from outside the
    // wait.
    if (m_isLoading) return;
    m_isLoading = true;
    auto given = std::dynamic_pointer_cast<AppTrackerLoadSceneData>(GameSceneManager::instance()->loadData());
    auto play = std::make_shared<PlayLoadSceneData>();
    // Missing data or data of another type counts as not a first install.
    play->isFirstInstall = given && given->isFirstInstall;
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->allowHide = false;
    create->container->add(std::make_shared<GameLoadingItemAsyncLoadScene>(eScene::Play, play));
    GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
}
