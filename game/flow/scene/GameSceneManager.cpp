#include "game/flow/scene/GameSceneManager.h"

#include "engine/time/Clock.h"
#include "game/data/db/UserFishFarmDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eScene.h"
#include "game/data/save/DBHelper.h"
#include "game/data/schedule/GameSchedulerManager.h"
#include "services/notification/NotificationHelper.h"

bool GameSceneManager::isStartUp() const {
    return m_currentSceneName.empty() || m_currentSceneName == eScene::Start || m_currentSceneName == eScene::Init;
}

void GameSceneManager::onApplicationPause(bool pause) {
    if (pause) engine::Clock::notifyPause();
    else engine::Clock::notifyResume();
    if (isStartUp()) return;
    if (pause) saveByPauseOrQuit();
    syncSchedulerByPause(pause);
    sendNotifyByPause(pause);
}

void GameSceneManager::saveByPauseOrQuit() {
    if (isStartUp()) return;
    // Without the database manager there is nothing loaded to save; asking
    // for it here would make an empty one.
    if (!UserDatabaseManager::isInstantiated()) return;
    DBHelper::saveDB(eDB::FishFarm);
    DBHelper::saveDB(eDB::Map);
    // The bait grade bought with a fish lives in the status database: a
    // process killed in the background must not lose it.
    DBHelper::saveDB(eDB::Status);
}

void GameSceneManager::syncSchedulerByPause(bool pause) {
    if (pause) return;
    if (UserDatabaseManager::isInstantiated())
        if (auto* fishFarm = DBHelper::getDB<UserFishFarmDB>(eDB::FishFarm)) fishFarm->syncScheduler();
    if (!GameSchedulerManager::isInstantiated()) return;
    GameSchedulerManager* scheduler = GameSchedulerManager::instance();
    const engine::DateTime now = engine::Clock::now();
    for (eScheduler type : {eScheduler::RespawnChest, eScheduler::RespawnItem}) {
        scheduler->SyncSchedulerWorks(type, now);
        scheduler->SyncSchedulerTimes(type, now);
    }
}

void GameSceneManager::sendNotifyByPause(bool /*pause*/) { NotificationHelper::cancelAllNotify(); }
