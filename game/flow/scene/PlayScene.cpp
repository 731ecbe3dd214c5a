/*
 * Ties the play state machine, the fishing manager and the interface together for as long as the
 * scene lives. initialize prepares the managers and the play window, registers the state cases and
 * enters Init; from then on each frame updates the state machine, then the fishing manager, then
 * the back key. State changes requested through setStateCase are noted before they reach the
 * machine. The scene's references are checked once in awake, and most uses test them again, so a
 * missing one skips its step.
 */
#include "game/flow/scene/PlayScene.h"

#include "engine/time/TimeStop.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/console/Console.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eUILoading.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/pause/UIPauseWindow.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Player.h"

PlayScene::PlayScene() : m_playStateMachine(std::make_unique<PlayStateMachine>()) {}
PlayScene::~PlayScene() = default;

void PlayScene::awake() {
    GameScene::awake();
    using TLib::Console;
    Console::assertion(static_cast<bool>(m_fishingMgr), "m_fishingMgr is null");
    Console::assertion(static_cast<bool>(m_cameraController), "m_cameraController is null");
    Console::assertion(static_cast<bool>(m_daycontroller), "m_daycontroller is null");
    Console::assertion(static_cast<bool>(m_introCameraDefaultPosDummy), "m_introCameraDefaultPosDummy is null");
    Console::assertion(static_cast<bool>(m_fishingCameraDefaultPosDummy), "m_fishingCameraDefaultPosDummy is null");
    Console::assertion(static_cast<bool>(m_landCameraDefaultPosDummy), "m_landCameraDefaultPosDummy is null");
    Console::assertion(static_cast<bool>(m_landCameraDummy), "m_landCameraDummy is null");
    Console::assertion(static_cast<bool>(m_landCameraMoveArea), "m_landCameraMoveArea is null");
    Console::assertion(static_cast<bool>(m_fishingEnterPosDummy), "m_fishingEnterPosDummy is null");
}

// The order matters: the cases are registered before the Init state is requested, and the play
// window, camera and fishing manager are set up before that state can use them.
void PlayScene::initialize() {
    GameScene::initialize();
    // The origin is noted once at the start and consumed later by takeCameFromFishFarm.
    if (GameSceneManager* scenes = GameSceneManager::instance())
        m_cameFromFishFarm = scenes->prevSceneName() == eScene::FishFarm;
    // Ends the loading screen that covered the change to this scene.
    if (GameUILoadingManager::isInstantiated()) GameUILoadingManager::instance()->forceDone(eUILoading::Scene, false);
    if (GameCutSceneManager* cutscenes = GameCutSceneManager::instance()) cutscenes->initialize();
    WindowHelper::openPlayWindow(std::make_shared<UIPlayWindowCreateData>());
    m_playStateMachine->addCases(this);
    if (CameraController* camera = m_cameraController.get()) camera->initialize();
    if (FishingManager* fishing = m_fishingMgr.get()) fishing->initialize();
    setStateCase(PlayStateMachine::eCase::Init);
}

// The state machine runs before the fishing manager, so a state change made in this frame is in
// place when fishing updates.
void PlayScene::onUpdate() {
    GameScene::onUpdate();
    m_playStateMachine->update();
    if (FishingManager* fishing = m_fishingMgr.get()) fishing->update();
    updateEscapeButton();
}

void PlayScene::fixedUpdate() {
    if (FishingManager* fishing = m_fishingMgr.get()) fishing->fixedUpdate();
}

// The request is noted before the machine receives it, so if setCase leads to a further request,
// that one is listed after this.
void PlayScene::setStateCase(PlayStateMachine::eCase state, const TLib::Args& args) {
    m_stateRequests.push_back({state, args});
    m_playStateMachine->setCase(static_cast<int>(state), args);
}

PlayStateMachine::eCase PlayScene::getCurStateCase() const {
    return static_cast<PlayStateMachine::eCase>(m_playStateMachine->curType());
}

PlayStateMachine::eCase PlayScene::getOldStateCase() const {
    return static_cast<PlayStateMachine::eCase>(m_playStateMachine->oldType());
}

// Null when there is no scene manager, no load data, or data of another scene's type, so callers
// must test the result.
std::shared_ptr<PlayLoadSceneData> PlayScene::playLoadSceneData() const {
    GameSceneManager* manager = GameSceneManager::instance();
    return manager ? std::dynamic_pointer_cast<PlayLoadSceneData>(manager->loadData()) : nullptr;
}

// Puts the land camera's dummy back at its default position. If the default's own reference is
// missing, landCameraDefaultPos gives a zero vector and the dummy goes there.
void PlayScene::resetLandCaemraDummy() {
    if (engine::Transform* dummy = m_landCameraDummy.get()) dummy->setPosition(landCameraDefaultPos());
}

// The key is ignored while a loading screen is up, a cutscene plays or a tutorial runs, so no
// window can be closed underneath them.
void PlayScene::updateEscapeButton() {
    if (!engine::ui::Input::backKeyDown()) return;
    if (GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->loadingCount() > 0) return;
    if (GameCutSceneManager::isAnyPlaying()) return;
    if (TutorialManager::instance()->isRunning()) return;
    // The last window answers unless its transition runs or it locks the key.
    if (GameUIManager::isInstantiated()) GameUIManager::instance()->backLastWindow();
}

// Called with true when the application is paused and with false when it comes back; coming back
// changes nothing here. The window opens just in the Fishing play state while the player is
// casting or reeling, so a pause on the island or between casts leaves the game as it is.
void PlayScene::openPauseWindow(bool pause) {
    if (!pause) return;
    if (getCurStateCase() != PlayStateMachine::eCase::Fishing) return;
    FishingManager* fishing = m_fishingMgr.get();
    Player* player = fishing ? fishing->player() : nullptr;
    if (!player) return;
    const auto fishingState = player->curStateCase();
    if (fishingState != FishingStateMachine::eCase::Casting && fishingState != FishingStateMachine::eCase::Reeling)
        return;
    // With the pause, options or more-games window already open, a second pause window is not
    // stacked on top.
    GameUIManager* ui = GameUIManager::instance();
    if (!ui || ui->isOpenedByPath(kPauseWindow) || ui->isOpenedByPath(kOptionWindow) ||
        ui->isOpenedByPath(kMoreGameWindow))
        return;
    // Game time stops only with a window there to bring it back.
    if (UIPauseWindow* window = WindowHelper::openPauseWindow(nullptr)) window->stopGameTime();
}

void PlayScene::onApplicationPause(bool pause) { openPauseWindow(pause); }

// The map and cutscene managers are released before the base class disposes of the scene, and just
// when they have been instantiated.
void PlayScene::Dispose(bool disposing) {
    if (disposing) {
        if (MapManager::isInstantiated()) MapManager::instance()->Dispose();
        if (GameCutSceneManager::isInstantiated()) GameCutSceneManager::instance()->Dispose();
    }
    GameScene::Dispose(disposing);
}
