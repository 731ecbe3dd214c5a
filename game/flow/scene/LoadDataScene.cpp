/*
 * Runs the scene between leaving a game and starting "Play" again, on one of two paths chosen by
 * isReload. initialize saves the databases and starts coWait, which waits for the loading screens
 * to end and then either reloads the local data or applies the cloud data. Both successful paths
 * finish in loadScene. A refused cloud load goes through a message instead, and closing it calls
 * the same loadScene with the local data untouched.
 */
#include "game/flow/scene/LoadDataScene.h"

#include <memory>

#include "engine/core/Routine.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/db/UserPlayDB.h"
#include "game/data/keys/eScene.h"
#include "game/data/keys/eString.h"
#include "game/data/keys/eUILoading.h"
#include "game/data/save/DBHelper.h"
#include "game/data/save/UserDatabaseManager.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/flow/msg/GameMsgManager.h"
#include "game/flow/msg/MsgOKMessageWindow.h"
#include "game/flow/scene/GameLoadSceneData.h"
#include "game/flow/scene/GameLoadingItemLoadScene.h"
#include "game/flow/scene/GameSceneManager.h"
#include "game/flow/scene/GameUILoadingManager.h"
#include "game/flow/scene/UILoadingScreens.h"

// The save comes first because clearPrevData changes values in the live databases.
void LoadDataScene::initialize() {
    GameScene::initialize();
    UserDatabaseManager::instance()->saveAllDB();
    if (GameSoundManager::isInstantiated()) {
        GameSoundManager::instance()->stop(TLib::SoundType::Bgm, 2);
        GameSoundManager::instance()->stop(TLib::SoundType::SE, 2);
    }
    // A cloud load keeps the timed works until its data has been applied (coWait).
    if (sceneLoadData()->isReload) clearPrevData();
    startRoutine(coWait());
}

// The cast gives null both when the scene has no load data and when the data is of another type,
// so callers get a usable object either way.
std::shared_ptr<LoadDataLoadSceneData> LoadDataScene::sceneLoadData() const {
    auto data = std::dynamic_pointer_cast<LoadDataLoadSceneData>(GameSceneManager::instance()->loadData());
    if (data) return data;
    auto plain = std::make_shared<LoadDataLoadSceneData>();
    plain->isReload = true;  // without data there is nothing to apply: a reload
    return plain;
}

// A database that cannot be found is skipped, so the others are still reset.
void LoadDataScene::clearPrevData() {
    if (GameSchedulerManager::isInstantiated()) GameSchedulerManager::instance()->Dispose();
    if (auto* farms = DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm)) farms->curFishFarmId = 1;
    if (auto* play = DBHelper::getDB<UserPlayDB>(eDB::Play)) {
        play->setPrevFishingDayEvaluate(0);
        play->setPrevLandDayEvaluate(0);
    }
}

// Loading comes before saving: the databases are read back first, and what was read is then
// written out.
void LoadDataScene::reloadData() {
    UserDatabaseManager* m = UserDatabaseManager::instance();
    m->loadAllDB();
    m->saveAllDB();
}

// A false result sends coWait to the message instead of the reload, so it has to mean that nothing
// was applied.
bool LoadDataScene::loadCloudData(const LoadDataLoadSceneData& loadData) {
    if (loadData.data.empty()) {
        TLib::Console::warning("LoadDataScene: no cloud data to apply");
        return false;
    }
    // Applied only when the whole blob checks out; otherwise the local game stays as it was.
    return UserDatabaseManager::instance()->setCloudData(loadData.data);
}

// The isReload flag travels on to "Play": a language change arrives there with isReLoad true, a
// cloud load with false.
void LoadDataScene::loadScene(const LoadDataLoadSceneData& loadData) {
    auto play = std::make_shared<PlayLoadSceneData>();
    play->isReLoad = loadData.isReload;
    auto create = std::make_shared<TLib::Loading::UILoadingCreateData>();
    create->container->add(std::make_shared<GameLoadingItemLoadScene>(eScene::Play, play));
    GameUILoadingManager::instance()->start<UILoadingScene>(eUILoading::Scene, create);
}

// The real-time wait elapses even while game time is stopped. The load data is fetched after the
// waits and held by a shared pointer until the routine ends.
engine::Routine LoadDataScene::coWait() {
    while (GameUILoadingManager::isInstantiated() && GameUILoadingManager::instance()->loadingCount() > 0)
        co_await engine::nextFrame();
    co_await engine::waitRealSeconds(0.5f);
    std::shared_ptr<LoadDataLoadSceneData> loadData = sceneLoadData();
    if (loadData->isReload) {
        reloadData();
    } else if (loadCloudData(*loadData)) {
        // The applied databases were saved whole: the game starts from them as a restart would.
        clearPrevData();
        reloadData();
    } else {
        // The routine ends here without loading "Play"; from now on the message's close handler is
        // what moves the game on.
        reportCloudLoadFailed(loadData);
        co_return;
    }
    loadScene(*loadData);
}

// The handler keeps the load data alive through its captured pointer, but holds the scene by a
// handle, so a close that comes after the scene has gone does nothing. m_isLeaving lets the first
// close through and stops a second from starting another load.
void LoadDataScene::reportCloudLoadFailed(std::shared_ptr<LoadDataLoadSceneData> loadData) {
    TLib::Console::error("LoadDataScene: the cloud data was not applied, the local game is kept");
    auto leave = [self = engine::Ref<LoadDataScene>(this), loadData] {
        if (!self || self->m_isLeaving) return;
        self->m_isLeaving = true;
        self->loadScene(*loadData);
    };
    GameMsgManager::send<MsgOKMessageWindow>(StringHelper::get(eString::MsgLoadFailed), nullptr, leave);
}
