/*
 * Runs the play scene as a set of states, each doing its work when it begins. Init chooses the
 * route from the scene the player came from: the intro, the fishing area left for the aquarium, or
 * the island. The two move states start a fade whose action switches to Fishing or Land, and those
 * rebuild the interface, map focus, music, camera and player for their area. MoveFishFarm stores
 * the player's position and the time of day in the play database before it loads the aquarium, and
 * the next area entered reads them back.
 */
#include "game/flow/play/PlayStateMachine.h"

#include <exception>
#include <functional>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/ArtWarm.h"
#include "engine/time/TimeStop.h"
#include "engine/ui/Canvas.h"
#include "framework/core/console/Console.h"
#include "framework/ui/LoadingItem.h"
#include "framework/ui/UILoadingCreateData.h"
#include "game/data/db/UserEquipmentDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/db/UserTutorialDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eEquipmentType.h"
#include "game/data/keys/eResource.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eTable.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/DBHelper.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/tables/MapTable.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/bind/GamePoolManager.h"
#include "game/flow/bind/ResourceManager.h"
#include "game/flow/cutscene/GameCutSceneManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgRefreshMoveEnd.h"
#include "game/flow/msg/MsgResetHookEffect.h"
#include "game/flow/msg/MsgSetActiveBlur.h"
#include "game/flow/msg/MsgSetActiveHookEffect.h"
#include "game/flow/msg/MsgUISetActiveMainPanel.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/PlayScene.h"
#include "game/flow/scene/UIGameScene.h"
#include "game/flow/scene/UILoadingScreens.h"
#include "game/flow/tutorial/TutorialManager.h"
#include "game/ui/base/GameUIManager.h"
#include "game/ui/base/TextCounterManager.h"
#include "game/ui/base/UIMarkerManager.h"
#include "game/ui/base/WindowHelper.h"
#include "game/ui/play/UIAreaTitle.h"
#include "game/ui/play/UIPlayWindow.h"
#include "game/world/map/LandFieldMap.h"
#include "game/world/map/MapManager.h"
#include "game/world/rig/Boat.h"
#include "game/world/rig/Character.h"
#include "game/world/rig/Player.h"
#include "services/ads/GameAdsManager.h"

using eCase = PlayStateMachine::eCase;

namespace {
// The commands sent from here do their work in their constructors, so the effect has already
// happened when this is called. Without a manager the command is just dropped afterwards.
void send(std::shared_ptr<TLib::Msg> msg) {
    if (GameMsgManager* m = GameMsgManager::instance()) m->addMsg(std::move(msg));
}

// Gives an empty name when there is no scene manager.
std::string prevSceneName() {
    GameSceneManager* manager = GameSceneManager::instance();
    return manager ? manager->prevSceneName() : std::string();
}

// May return null, so each caller checks before use.
UserPlayDB* playDB() { return DBHelper::getDB<UserPlayDB>(eDB::Play); }

// Entering an area starts its interface afresh.
void disposeInterface() {
    // Must run before the new play window is opened, or that window would be disposed of as well.
    // The pool and the interface manager are only disposed of if they exist.
    TextCounterManager::Dispose();
    UIMarkerManager::Dispose();
    if (GamePoolManager::isInstantiated()) GamePoolManager::instance()->Dispose();
    if (GameUIManager::isInstantiated()) GameUIManager::instance()->Dispose();
}

void runAreaTitle(PlayScene* play, eAreaType type) {
    auto* ui = play ? play->getUI<UIGameScene>() : nullptr;
    if (UIAreaTitle* title = ui ? ui->uiAreaTitle() : nullptr) title->run(type);
}

void openPlayWindow(eMapFocus focus) {
    auto data = std::make_shared<UIPlayWindowCreateData>();
    // The focus is given twice: in the creation data, and again to the window that comes back.
    data->mapFocus = focus;
    if (UIPlayWindow* w = WindowHelper::openPlayWindow(data)) w->setMode(focus);
}

// Sounds are looked up in the Resource table: without it the area is
// entered silently.
void guarded(const char* what, const std::function<void()>& fn) {
    // Logs the failure and lets the caller carry on, so one missing sound or picture does not stop
    // an area from starting. Only exceptions derived from std::exception are held back.
    try {
        fn();
    } catch (const std::exception& e) {
        TLib::Console::error("{0} failed: {1}", std::string(what), std::string(e.what()));
    }
}

void playBgm(int resId) {
    GameSoundManager* sound = GameSoundManager::instance();
    // A resource id of 0 or less means no music of its own, and whatever is playing goes on.
    if (!sound || resId <= 0) return;
    guarded("Background music", [&] {
        // A track that is already playing is left alone, so entering an area with the same music
        // does not start it again.
        if (!sound->isPlaying(resId, TLib::SoundType::Bgm)) sound->play(resId, TLib::SoundType::Bgm, 2.f, 0.f, true, 3);
    });
}

void playEffect(eResource resId, bool loop) {
    GameSoundManager* sound = GameSoundManager::instance();
    if (!sound) return;
    guarded("Sound effect", [&] { sound->play(resId, TLib::SoundType::SE, 0, 0, loop, 3); });
}

void setPlayerX(PlayScene* play, float x) {
    FishingManager* fishing = play->fishingMgr();
    Player* player = fishing ? fishing->player() : nullptr;
    if (!player) return;
    engine::Transform* t = player->entity()->transform();
    engine::Vector3 p = t->position();
    // Only x changes; height and depth stay as they were.
    t->setPosition({x, p.y, p.z});
}

// The island's own angler and moored boat stand in for the rig on land; at sea the rig is the player.
void showIslandModels(bool show) {
    MapManager* maps = MapManager::instance();
    // Each model is optional, and without an island map there is nothing to switch.
    LandFieldMap* land = maps ? maps->landFieldMap() : nullptr;
    if (!land) return;
    if (Character* c = land->character()) c->entity()->setActive(show);
    if (Boat* b = land->boat()) b->entity()->setActive(show);
}

float playerX(PlayScene* play) {
    FishingManager* fishing = play->fishingMgr();
    Player* player = fishing ? fishing->player() : nullptr;
    // Falls back to 0, the same x that Land stores for a fresh start.
    return player ? player->entity()->transform()->position().x : 0.f;
}

void startFade(std::function<void()> action) {
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->container->add(std::make_shared<TLib::Loading::LoadingItemAction>(std::move(action)));
    GameUILoadingManager* loading = GameUILoadingManager::instance();
    // If the fade cannot start, the same container is run on the spot with a progress callback
    // that does nothing. The action is then carried out without a fade, and the state change
    // inside it is not lost.
    if (!loading || !loading->start<UILoadingFade>(eUILoading::Fade, create)) {
        TLib::Console::error("The fade could not start; the move happens at once");
        create->container->run([](float) {});
    }
}

const MapRow* mapRowOf(const TLib::Args& args) {
    if (args.empty()) return nullptr;
    // An any_cast matches only the exact stored type, so a pointer to const and a plain pointer
    // need separate tries. Only the first argument counts; a missing one or another type gives
    // null.
    if (auto p = std::any_cast<const MapRow*>(&args[0])) return *p;
    if (auto p = std::any_cast<MapRow*>(&args[0])) return *p;
    return nullptr;
}
}  // namespace

void PlayStateMachine::addCases(PlayScene* play) {
    // Each state is stored under the number of its eCase and owned by the machine. A new state
    // needs a line here before setStateCase can reach it.
    addCase(static_cast<int>(eCase::Init), std::make_unique<PlayStateMachineInit>(this, play));
    addCase(static_cast<int>(eCase::Cartoon), std::make_unique<PlayStateMachineCartoon>(this, play));
    addCase(static_cast<int>(eCase::Intro), std::make_unique<PlayStateMachineIntro>(this, play));
    addCase(static_cast<int>(eCase::Fishing), std::make_unique<PlayStateMachineFishing>(this, play));
    addCase(static_cast<int>(eCase::Land), std::make_unique<PlayStateMachineLand>(this, play));
    addCase(static_cast<int>(eCase::MoveFishing), std::make_unique<PlayStateMachineMoveFishing>(this, play));
    addCase(static_cast<int>(eCase::MoveLand), std::make_unique<PlayStateMachineMoveLand>(this, play));
    addCase(static_cast<int>(eCase::MoveFishFarm), std::make_unique<PlayStateMachineMoveFishFarm>(this, play));
    addCase(static_cast<int>(eCase::ReloadScene), std::make_unique<PlayStateMachineReloadScene>(this, play));
}

void PlayStateMachineInit::begin(const TLib::Args&) {
    MapManager* maps = MapManager::instance();
    // The island is set up first, whichever route follows; the intro and Land both turn the camera
    // on it.
    if (maps) maps->setLandFieldMap();
    const std::string prev = prevSceneName();
    // Coming from one of the start-up scenes leads to the intro, with hook effects and bait size
    // cleared first.
    if (prev == eScene::Init || prev == eScene::LoadData || prev == eScene::AppTracker || prev == eScene::Cartoon) {
        send(std::make_shared<MsgResetHookEffect>());
        m_playScene->setStateCase(eCase::Intro);
        return;
    }
    // Back from the aquarium: the area the player was in before it.
    const eMapFocus focus = maps ? maps->prevMapFocus() : eMapFocus::Land;
    if (prev == eScene::FishFarm && focus != eMapFocus::Land) {
        if (focus == eMapFocus::Fishing) {
            const MapRow* row = nullptr;
            try {
                // The lookup may throw for an unknown id. The exception is swallowed so that row
                // stays null and the error below names the map.
                row = GameTableManager::instance()->getRow<MapRow>(eTable::Map, maps->curMapId());
            } catch (const std::exception&) {}
            // The row travels as the state argument through MoveFishing to Fishing, which cannot
            // start without it.
            if (row) m_playScene->setStateCase(eCase::MoveFishing, {row});
            else TLib::Console::error("Failed getRow(), {0} is not found", maps->curMapId());
        }
        return;
    }
    // Taken by all other arrivals, including a return from the aquarium when the player had left
    // from the island.
    m_playScene->setStateCase(eCase::MoveLand);
}

void PlayStateMachineIntro::begin(const TLib::Args&) {
    TLib::Console::trace("PlayState : Intro");
    if (CameraController* camera = m_playScene->cameraController()) {
        // The target has to be known before centerOnTargets can put the view on it.
        camera->setTarget(m_playScene->landCameraDummy());
        engine::Vector3 p = m_playScene->landCameraDefaultPos();
        camera->setParallaxRootPos(p.x, p.y);
        camera->centerOnTargets();
        // The intro ends on this view of the island: its art can be built while the intro plays.
        engine::ArtWarm::request();
    }
    auto data = std::make_shared<GameCutSceneCreateData>();
    auto load = m_playScene->playLoadSceneData();
    // Speed-up is forced unless the load data says this is a first install. Missing load data
    // counts as not first, so speed-up is forced then too.
    data->useForceSpeedUp = !(load && load->isFirstInstall);
    GameCutSceneManager* cutscenes = GameCutSceneManager::instance();
    // When the list is accepted, the state stays at Intro while the cut scene plays; the change to
    // Land below is only for when it cannot.
    if (cutscenes && cutscenes->addPlayList(1, data)) {
        cutscenes->play();
        return;
    }
    // Without its cut scene the intro ends at once, on the island.
    m_playScene->setStateCase(eCase::Land);
}

void PlayStateMachineLand::begin(const TLib::Args&) {
    TLib::Console::trace("PlayState : Land");
    disposeInterface();
    // Turning the blur off also releases the stop of game time tied to it, which a window left
    // open in the previous area could still be holding.
    send(std::make_shared<MsgSetActiveBlur>(false));
    engine::TimeStop::restoreNormalSpeed();
    if (MapManager* maps = MapManager::instance()) maps->setMapFocus(eMapFocus::Land);
    openPlayWindow(eMapFocus::Land);
    playBgm(static_cast<int>(eResource::BgmLand));
    // Asked on each entry, so that only a return from the aquarium brings back the stored time of
    // day. Otherwise the day runs on unchanged.
    if (m_playScene->takeCameFromFishFarm()) {
        if (DayController* day = m_playScene->dayController(); day && playDB())
            day->setDayEvaluate(playDB()->prevLandDayEvaluate());
    }
    // The dummy goes back to its place before the camera takes it as target; the other way round,
    // the view would be centred on where it was last scrolled to.
    m_playScene->resetLandCaemraDummy();
    CameraController* camera = m_playScene->cameraController();
    if (camera) {
        camera->setTarget(m_playScene->landCameraDummy());
        engine::Vector3 p = m_playScene->landCameraDefaultPos();
        camera->setParallaxRootPos(p.x, p.y);
        camera->centerOnTargets();
    }
    // Fishing places the player at this stored x, so clearing it makes the next trip to sea start
    // at 0 instead of at an old position.
    if (UserPlayDB* db = playDB()) db->setPrevPlayerPosX(0.f);
    setPlayerX(m_playScene, 0.f);
    send(std::make_shared<MsgUISetActiveMainPanel>(true, true));
    runAreaTitle(m_playScene, eAreaType::Land);
    showIslandModels(true);
    // Scrolling begins only after the camera has been centred.
    if (camera) camera->setStateCase(CameraStateMachine::eCase::LandScroll, {});
    TutorialManager::instance()->runTutorial(1, false);
    // Tutorial 7001 waits for 6001 to be completed; without the tutorial database it is not
    // started.
    if (auto* tutorials = DBHelper::getDB<UserTutorialDB>(eDB::Tutorial); tutorials && tutorials->isCompleted(6001))
        TutorialManager::instance()->runTutorial(7001, false);
}

void PlayStateMachineFishing::begin(const TLib::Args& args) {
    TLib::Console::trace("PlayState : Fishing");
    const MapRow* row = mapRowOf(args);
    // Tested before anything is disposed of, so a call without a row leaves the present interface
    // standing.
    if (!row) {
        TLib::Console::error("PlayState Fishing needs its map row");
        return;
    }
    disposeInterface();
    send(std::make_shared<MsgSetActiveBlur>(false));
    engine::TimeStop::restoreNormalSpeed();
    MapManager* maps = MapManager::instance();
    if (maps) {
        // The current map id is also what Init uses to find the row again after the aquarium.
        maps->setCurMapId(row->id);
        maps->setFishingMap(row->id);
    }
    DayController* day = m_playScene->dayController();
    if (day) {
        day->initialize(row->id);
        // Starts from the row's own time of day, which the aquarium case further down may replace.
        day->setDayEvaluate(row->dayEvaluate);
    }
    send(std::make_shared<MsgRefreshMoveEnd>());
    if (maps) maps->setMapFocus(eMapFocus::Fishing);
    openPlayWindow(eMapFocus::Fishing);
    playBgm(row->bgmResId);
    // The first entry after the aquarium picks up where the player left.
    const bool fromAquarium = m_playScene->takeCameFromFishFarm();
    // Must come after the row's value above, or the stored time of day would be overwritten.
    if (fromAquarium && day && playDB()) day->setDayEvaluate(playDB()->prevFishingDayEvaluate());
    playEffect(eResource::SeSeaWave, true);
    // Puts the player in place before the camera is centred on them. Someone who left for the
    // aquarium at x 12.5 had 12.5 stored and comes back there; after a stay on the island the
    // stored value is 0.
    if (UserPlayDB* db = playDB()) setPlayerX(m_playScene, db->prevPlayerPosX());
    showIslandModels(false);
    auto* equipment = DBHelper::getDB<UserEquipmentDB>(eDB::Equipment);
    // The order matters. With hide bait equipped and no grade bait, the GradeBait command switches
    // the hide effect off, and the HideBait command after it switches it on again. Types that are
    // not equipped are sent as inactive, which clears what was left on the hook.
    for (eEquipmentType type : {eEquipmentType::GradeBait, eEquipmentType::GuardBait, eEquipmentType::HideBait,
                                eEquipmentType::FishBait, eEquipmentType::Sinker})
        send(std::make_shared<MsgSetActiveHookEffect>(type, equipment && equipment->isEquipped(type)));
    FishingManager* fishing = m_playScene->fishingMgr();
    Player* player = fishing ? fishing->player() : nullptr;
    if (CameraController* camera = m_playScene->cameraController()) {
        // Without a player the target is null, yet the rest of the camera setup is still done.
        camera->setTarget(player ? player->entity()->transform() : nullptr);
        engine::Vector3 p = m_playScene->fishingCameraDefaultPos();
        camera->setParallaxRootPos(p.x, p.y);
        camera->centerOnTargets();
        camera->setStateCase(CameraStateMachine::eCase::Follow, {});
    }
    runAreaTitle(m_playScene, eAreaType::Sea);
    // Back from the aquarium the panel is shown at once and the player is idle. On a normal
    // arrival it stays hidden while the player goes through the Enter state.
    send(std::make_shared<MsgUISetActiveMainPanel>(fromAquarium, true));
    if (player)
        player->setStateCase(fromAquarium ? FishingStateMachine::eCase::Idle : FishingStateMachine::eCase::Enter, {});
    TutorialManager::instance()->runTutorial(201, false);
}

void PlayStateMachineMoveFishing::begin(const TLib::Args& args) {
    TLib::Console::trace("PlayState : MoveMap");
    engine::Ref<PlayScene> play(m_playScene);
    // The fade outlives this call, so the scene is held through a Ref and checked again when the
    // action runs. The arguments are copied, but the map row inside them is only a pointer and
    // must stay valid until then.
    startFade([play, args] {
        if (PlayScene* p = play.get()) p->setStateCase(eCase::Fishing, args);
    });
}

void PlayStateMachineMoveLand::begin(const TLib::Args&) {
    TLib::Console::trace("PlayState : MoveLand");
    engine::Ref<PlayScene> play(m_playScene);
    startFade([play] {
        PlayScene* p = play.get();
        // If the scene has gone during the fade, the visit is not counted and no ad is shown.
        if (!p) return;
        int count = 0;
        if (UserPlayDB* db = playDB()) {
            // Counts trips to the island and stores the new number before the ad is decided on.
            count = db->moveLandCount() + 1;
            db->setMoveLandCount(count);
        }
        // Every trip whose number divides evenly by the interval shows an ad: with an interval of
        // 3 those would be trips 3, 6 and 9. The test for at least 1 matters when there is no
        // database, because the count then stays 0, and 0 divides evenly by anything.
        if (count >= 1 && count % PlayStateMachine::kMoveLandAdsInterval == 0)
            if (GameAdsManager* ads = GameAdsManager::instance()) ads->showAds(eAdsSystem::MoveLand, [](bool) {});
        // Follows at once; the ad's result is ignored and the move does not depend on it.
        p->setStateCase(eCase::Land);
    });
}

void PlayStateMachineMoveFishFarm::begin(const TLib::Args& args) {
    TLib::Console::trace("PlayState : MoveFishFarm");
    // Stays 0 when no argument is given or when it is not an int.
    int fishFarmId = 0;
    if (!args.empty()) {
        if (auto p = std::any_cast<int>(&args[0])) fishFarmId = *p;
    }
    if (UserPlayDB* db = playDB()) {
        // Position and time of day have to be stored now, while this scene's player and day
        // controller still exist.
        db->setPrevPlayerPosX(playerX(m_playScene));
        const float evaluate = m_playScene->dayController() ? m_playScene->dayController()->dayEvaluate() : 0.f;
        // The same time of day is stored for both areas, because Land and Fishing each read their
        // own value and either may be the next one entered. Without a day controller it is 0.
        db->setPrevFishingDayEvaluate(evaluate);
        db->setPrevLandDayEvaluate(evaluate);
    }
    if (MapManager* maps = MapManager::instance()) maps->setMapFocus(eMapFocus::FishFarm);
    auto data = std::make_shared<AquariumLoadSceneData>();
    data->fishFarmId = fishFarmId;
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    // The scene change is an item of the loading screen, so it only happens once that screen has
    // been started.
    create->container->add(std::make_shared<GameLoadingItemLoadScene>(eScene::FishFarm, data));
    if (GameUILoadingManager* loading = GameUILoadingManager::instance())
        loading->start<UILoadingScene>(eUILoading::Scene, create);
}

// Does nothing beyond the trace; this state starts no reload by itself.
void PlayStateMachineReloadScene::begin(const TLib::Args&) { TLib::Console::trace("PlayState : ReloadScene"); }

void PlayStateMachineCartoon::begin(const TLib::Args&) {
    TLib::Console::trace("PlayState : Cartoon");
    // The day stands still during the cartoon; end() sets it going again, so the state has to be
    // left through the machine.
    if (DayController* day = m_playScene->dayController()) day->setPause(true);
    if (GameSoundManager* sound = GameSoundManager::instance())
        guarded("Cartoon music", [&] { sound->play(eResource::BgmCartoon, TLib::SoundType::Bgm, 0, 0, false, 3); });
    if (ResourceManager* res = ResourceManager::instance()) {
        engine::ui::Canvas* root = GameUIManager::isInstantiated() ? GameUIManager::instance()->getCanvas() : nullptr;
        // Stays null when there is no interface manager or canvas, and the cartoon is then created
        // without a parent.
        engine::Entity* canvas = root ? root->entity() : nullptr;
        guarded("Cartoon", [&] { res->instantiate<engine::Entity>(eResource::UICartoon, canvas); });
    }
}

// Undoes the pause from begin(). The music and the cartoon entity are not touched here.
void PlayStateMachineCartoon::end() {
    if (DayController* day = m_playScene->dayController()) day->setPause(false);
}
