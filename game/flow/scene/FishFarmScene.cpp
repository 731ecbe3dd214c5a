/*
 * Turns the aquarium id carried by the scene's load data into a shown tank. The id goes first to
 * the fish farm database and then to the map manager, after which the camera, the heart collection
 * schedule, the area title and the window follow in that order. Each frame then only looks for the
 * back key, and disposal takes the map down before the base class clears pools and windows.
 */
#include "game/flow/scene/FishFarmScene.h"

#include <memory>

#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/keys/eAreaType.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eMapFocus.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/aquarium/UIFishFarmWindow.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIAreaTitle.h"
#include "game/world/map/MapManager.h"

void FishFarmScene::awake() {
    GameScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_cameraController), "m_cameraController is null");
}

void FishFarmScene::initialize() {
    GameScene::initialize();
    MapManager* maps = MapManager::instance();
    if (maps) maps->setMapFocus(eMapFocus::FishFarm);
    auto data = GameSceneManager::isInstantiated()
                    ? std::dynamic_pointer_cast<AquariumLoadSceneData>(GameSceneManager::instance()->loadData())
                    : nullptr;
    // The cast also gives null for load data of another type. The map focus has changed by then,
    // but no aquarium, title or window is set up.
    if (!data) {
        TLib::Console::error("FishFarmScene needs an AquariumLoadSceneData");
        return;
    }
    if (auto* farms = DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm)) farms->curFishFarmId = data->fishFarmId;
    if (maps) maps->setFishFarm(data->fishFarmId);
    if (CameraController* camera = m_cameraController.get()) camera->initialize();
    // The heart collection catches up with the time spent away.
    const engine::DateTime now = engine::Clock::now();
    if (GameSchedulerManager* scheduler = GameSchedulerManager::instance()) {
        // The pause is lifted before the catch-up, and works and times are both given the same
        // moment, so the two steps cannot disagree about how much time has passed.
        scheduler->SetPause(false, eScheduler::HeartCollectTime);
        scheduler->SyncSchedulerWorks(eScheduler::HeartCollectTime, now);
        scheduler->SyncSchedulerTimes(eScheduler::HeartCollectTime, now);
    }
    if (auto* ui = getUI<UIGameScene>())
        if (UIAreaTitle* title = ui->uiAreaTitle()) title->run(eAreaType::FishFarm);
    WindowHelper::openFishFarmWindow(std::make_shared<UIGameWindowCreateData>());
}

void FishFarmScene::onUpdate() {
    GameScene::onUpdate();
    updateEscapeButton();
}

void FishFarmScene::updateEscapeButton() {
    // As the play scene's back key, without its cut-scene condition.
    if (!engine::ui::Input::backKeyDown()) return;
    // A press made during a loading screen or a running tutorial is dropped, not kept for later.
    if (GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->loadingCount() > 0) return;
    if (TutorialManager::instance()->isRunning()) return;
    if (GameUIManager::isInstantiated()) GameUIManager::instance()->backLastWindow();
}

void FishFarmScene::Dispose(bool disposing) {
    if (disposing && MapManager::isInstantiated()) MapManager::instance()->Dispose();
    GameScene::Dispose(disposing);
}
