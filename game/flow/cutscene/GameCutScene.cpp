/*
 * Adds touch speed-up, the day value, the toast and the camera changes to the basic cut scene.
 * Each kind's initialize() calls its base first, which starts the timeline and stores the table
 * row, and then does its own set-up. In onDone() the order is reversed: a kind puts its own things
 * back and calls the base last, because the base ends in Dispose, from which the manager may start
 * the next cut scene at once. Camera and panel changes reach the play scene directly or as
 * messages.
 */
#include "game/flow/cutscene/GameCutScene.h"

#include <exception>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/scene/Templates.h"
#include "framework/core/console/Console.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/db/UserInfoDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/DBHelper.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/cutscene/TimelineSpeedController.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgSetCameraState.h"
#include "game/flow/msg/MsgSetFishingState.h"
#include "game/flow/msg/MsgSetPlayState.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/UIGameWindow.h"
#include "game/ui/play/UITouchPanel.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/window/UIMessageWindow.h"
#include "game/world/day/DayController.h"
#include "game/world/rig/Player.h"

namespace {
// Without a message manager the message is dropped.
void send(std::shared_ptr<TLib::Msg> msg) {
    if (GameMsgManager* m = GameMsgManager::instance()) m->addMsg(std::move(msg));
}

// Sounds go through the Resource table: without it the cut scene plays silently.
void playSound(eResource id, TLib::SoundType type) {
    GameSoundManager* sound = GameSoundManager::instance();
    if (!sound) return;
    try {
        sound->play(id, type, 0, 0, true, 3);
    } catch (const std::exception& e) {
        TLib::Console::error("Cut-scene sound {0} failed: {1}", static_cast<int>(id), std::string(e.what()));
    }
}

// Null without a scene manager, so callers check it and leave the camera alone.
PlayScene* currentPlayScene() {
    GameSceneManager* manager = GameSceneManager::instance();
    return manager ? manager->tryGetCurrentScene<PlayScene>(eScene::Play) : nullptr;
}
}  // namespace

// ---- GameCutScene

void GameCutScene::awake() {
    CutScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_uiTouchPanel), "m_uiTouchPanel is null");
}

void GameCutScene::bindSignals(engine::Timeline& timeline) {
    // The base binds onDone; without this call the timeline's end signal would not end the cut
    // scene.
    CutScene::bindSignals(timeline);
    engine::Ref<GameCutScene> self(this);
    timeline.bindSignal("onCanSpeedUp", [self] {
        if (GameCutScene* c = self.get()) c->onCanSpeedUp();
    });
    timeline.bindSignal("onOpenToast", [self] {
        if (GameCutScene* c = self.get()) c->onOpenToast();
    });
}

void GameCutScene::initialize(std::shared_ptr<CutSceneCreateData> createData) {
    // Plain CutSceneCreateData gives null here: the cut scene still plays, but without a row, and
    // so without toast or day change.
    auto data = std::dynamic_pointer_cast<GameCutSceneCreateData>(createData);
    // Reset before the base starts the timeline, so a replay does not begin at the speed of the
    // last one.
    m_speedUp = 1;
    applySpeed();
    CutScene::initialize(createData);
    m_cutSceneRow = data ? data->cutSceneRow : nullptr;
    // The data can only switch the speed-up on; false leaves the current setting as it is.
    if (data && data->useForceSpeedUp) m_useSpeedUp = true;
    UITouchPanel* panel = m_uiTouchPanel.get();
    if (panel) panel->entity()->setActive(m_useSpeedUp);
    if (m_useSpeedUp) {
        // With useSpeedUpSignal a press has no effect until the timeline sends onCanSpeedUp;
        // otherwise it works from the start.
        m_canSpeedUp = !(data && data->useSpeedUpSignal);
        if (panel) {
            engine::Ref<GameCutScene> self(this);
            panel->onPointerDownEvent = [self](const engine::ui::PointerEventData&) {
                if (GameCutScene* c = self.get()) c->onSpeedUp();
            };
            panel->onPointerUpEvent = [self](const engine::ui::PointerEventData&) {
                if (GameCutScene* c = self.get()) c->onSpeedNormal();
            };
        }
    }
    if (m_cutSceneRow) {
        if (DayController* day = engine::findObjectOfType<DayController>()) {
            m_dayController = engine::Ref<DayController>(day);
            // Read before the row's value is set, or onDone() would restore the cut scene's own
            // value.
            m_prevDayEvaluate = day->dayEvaluate();
            day->setDayEvaluate(m_cutSceneRow->dayEvaluate);
        }
    }
}

// Brings m_speedUp to the timeline, so callers set the field first. Without a controller the root
// speed is 5 while the panel is held and 1 after release.
void GameCutScene::applySpeed() {
    engine::Timeline* t = m_playableDirector.get();
    if (!t) return;
    // A speed controller on the timeline owns the root speed each frame: it
    // carries the panel's speed-up into what it sets.
    if (auto* controller = t->entity()->getComponent<TimelineSpeedController>()) controller->setSpeedUp(m_speedUp);
    else t->setRootSpeed(m_speedUp);
}

void GameCutScene::onSpeedUp() {
    // A press that comes too early is not remembered: onCanSpeedUp() sets only the flag, so the
    // panel must be pressed again.
    if (!m_canSpeedUp) return;
    m_speedUp = kSpeedUp;
    applySpeed();
}

// Needs no permission check, since it only returns to normal speed.
void GameCutScene::onSpeedNormal() {
    m_speedUp = 1;
    applySpeed();
}

void GameCutScene::onOpenToast() {
    // The toast's texts come from the row; without one the signal does nothing.
    if (!m_cutSceneRow) return;
    WindowHelper::openCutSceneToastWindow(StringHelper::get(m_cutSceneRow->toastTitleNameId),
                                          StringHelper::get(m_cutSceneRow->toastDescNameId), nullptr, 1.f);
}

void GameCutScene::onDone() {
    // Must come before CutScene::onDone(), which may start the next cut scene. With a day value of
    // 0.3 and a row value of 0.8, the next one would otherwise save 0.8 as its previous value and
    // leave the day there.
    if (DayController* day = m_dayController.get(); day && m_cutSceneRow) day->setDayEvaluate(m_prevDayEvaluate);
    m_dayController.reset();
    if (GameUIManager::isInstantiated()) {
        GameUIManager* ui = GameUIManager::instance();
        if (auto* toast = ui->getWindowByPath<UIGameWindow>(kToastWindow); toast && !toast->isRun()) toast->onClose();
    }
    // The panel may still be held when the end signal arrives, so the speed is not left to the
    // release.
    m_speedUp = 1;
    applySpeed();
    CutScene::onDone();
}

// ---- IntroCutScene

void IntroCutScene::bindSignals(engine::Timeline& timeline) {
    GameCutScene::bindSignals(timeline);
    engine::Ref<IntroCutScene> self(this);
    timeline.bindSignal("onStartBgm", [self] {
        if (IntroCutScene* c = self.get()) c->onStartBgm();
    });
}

void IntroCutScene::initialize(std::shared_ptr<CutSceneCreateData> createData) {
    GameCutScene::initialize(createData);
    // Camera and fishing go to None for the intro; onDone() asks for the Land play state.
    send(std::make_shared<MsgSetCameraState>(CameraStateMachine::eCase::None, nullptr, TLib::Args{}));
    send(std::make_shared<MsgSetFishingState>(FishingStateMachine::eCase::None, TLib::Args{}));
    playSound(eResource::SeSeaWave, TLib::SoundType::SE);
}

void IntroCutScene::onStartBgm() { playSound(eResource::BgmLand, TLib::SoundType::Bgm); }

void IntroCutScene::onDone() {
    // Added before the base call, so it precedes the messages a following cut scene adds in its
    // initialize().
    send(std::make_shared<MsgSetPlayState>(PlayStateMachine::eCase::Land, TLib::Args{}));
    GameCutScene::onDone();
}

// ---- BoxContactCutScene

void BoxContactCutScene::awake() {
    GameCutScene::awake();
    TLib::Console::assertion(static_cast<bool>(m_contentHolder), "m_contentHolder is null");
}

void BoxContactCutScene::initialize(std::shared_ptr<CutSceneCreateData> createData) {
    GameCutScene::initialize(createData);
    // The row is known only after the base call. An id of 0 or less means a box without content.
    if (m_cutSceneRow && m_cutSceneRow->boxContentResId > 0) {
        if (ResourceManager* res = ResourceManager::instance())
            m_objBoxContent = engine::Ref<engine::Entity>(
                res->instantiate<engine::Entity>(m_cutSceneRow->boxContentResId, m_contentHolder.get()));
    }
    if (PlayScene* play = currentPlayScene()) {
        if (CameraController* camera = play->cameraController()) {
            // Takes the camera off its target and puts the parallax root at the island's default
            // position; onDone() hands it back to the fishing view.
            camera->setTarget(nullptr);
            engine::Vector3 p = play->landCameraDefaultPos();
            camera->setParallaxRootPos(p.x, p.y);
            camera->setStateCase(CameraStateMachine::eCase::None, {});
        }
    }
    send(std::make_shared<MsgUISetActiveMainPanel>(false, false));
}

void BoxContactCutScene::onDone() {
    if (PlayScene* play = currentPlayScene()) {
        if (CameraController* camera = play->cameraController()) {
            if (engine::Camera* c = camera->mainCamera()) c->setOrthographicSize(camera->fishingCameraSize());
            // Without a fishing manager or player the camera gets a null target.
            Player* player = play->fishingMgr() ? play->fishingMgr()->player() : nullptr;
            camera->setTarget(player ? player->entity()->transform() : nullptr);
            engine::Vector3 p = play->fishingCameraDefaultPos();
            camera->setParallaxRootPos(p.x, p.y);
            // Comes after the new target and root position, so that it works with these and not
            // with the cut scene's.
            camera->centerOnTargets();
            camera->setStateCase(CameraStateMachine::eCase::Follow, {});
        }
    }
    send(std::make_shared<MsgUISetActiveMainPanel>(true, false));
    // Destroyed before the base call: if this cut scene is queued next, its initialize() stores
    // new content in the same field, and a later destroy would hit that one.
    if (engine::Entity* content = m_objBoxContent.get()) engine::destroy(content);
    m_objBoxContent.reset();
    GameCutScene::onDone();
}

// ---- LandCutScene

void LandCutScene::initialize(std::shared_ptr<CutSceneCreateData> createData) {
    GameCutScene::initialize(createData);
    if (PlayScene* play = currentPlayScene()) {
        if (CameraController* camera = play->cameraController()) {
            // The same release of the camera as for the box, but without content or panel message.
            camera->setTarget(nullptr);
            engine::Vector3 p = play->landCameraDefaultPos();
            camera->setParallaxRootPos(p.x, p.y);
            camera->setStateCase(CameraStateMachine::eCase::None, {});
        }
    }
}

void LandCutScene::onDone() {
    if (PlayScene* play = currentPlayScene()) {
        if (CameraController* camera = play->cameraController()) {
            // Returns to the island view: land size, the scene's camera dummy as target and
            // LandScroll, where the box cut scene returns to the player and Follow.
            if (engine::Camera* c = camera->mainCamera()) c->setOrthographicSize(camera->landCameraSize());
            camera->setTarget(play->m_landCameraDummy.get());
            engine::Vector3 p = play->landCameraDefaultPos();
            camera->setParallaxRootPos(p.x, p.y);
            camera->centerOnTargets();
            camera->setStateCase(CameraStateMachine::eCase::LandScroll, {});
        }
    }
    GameCutScene::onDone();
}

// ---- CartoonCutScene

void CartoonCutScene::onDone() {
    // Marked as shown before the scene load is started; without the database the load still goes
    // on.
    if (auto* info = DBHelper::getDB<UserInfoDB>(eDB::Info)) info->setIsShowCartoon(true);
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->allowHide = false;
    // The Play scene is loaded as an item of the loading screen, so the container must be filled
    // before start().
    create->container->add(
        std::make_shared<GameLoadingItemAsyncLoadScene>(eScene::Play, std::make_shared<PlayLoadSceneData>()));
    if (GameUILoadingManager* loading = GameUILoadingManager::instance())
        loading->start<UILoadingScene>(eUILoading::Scene, create);
    // Last, so the done callback runs after the load has been requested.
    GameCutScene::onDone();
}
