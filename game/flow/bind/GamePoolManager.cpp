#include "game/flow/bind/GamePoolManager.h"

#include "game/data/keys/ePool.h"

std::vector<GamePoolManager::Pool> GamePoolManager::scenePools() {
    // Only the effects whose templates exist are listed; the world and the
    // interface add theirs with their templates.
    return {
        {std::string("Effect/") + ePool::DisappearEffect, 2, 6, false},
        {std::string("Effect/") + ePool::WaterSplashEffect, 2, 6, false},
        {std::string("Effect/") + ePool::ChestGetEffect, 1, 4, false},
        {std::string("Effect/") + ePool::ExclamationEffect, 2, 8, false},
        {std::string("Effect/") + ePool::QuestionEffect, 2, 8, false},
        {std::string("Effect/") + ePool::FeedEffect, 1, 4, false},
        {std::string("Effect/") + ePool::HeartCollectEffect, 4, 16, false},
        {std::string("Effect/") + ePool::UIFishInfoEffect, 1, 4, false},
        {std::string("UI/Effect/") + ePool::TapEffect, 1, 2, true},
        {std::string("UI/Effect/") + ePool::UITriggerTextEffect, 4, 12, true},
        {std::string("UI/Effect/") + ePool::UITriggerDontMoveTextEffect, 1, 3, true},
        {std::string("UI/Effect/") + ePool::UITriggerGoldBonusTextEffect, 1, 3, true},
        {std::string("UI/Effect/") + ePool::UIChestGainItem, 1, 4, true},
    };
}

void GamePoolManager::initialize() {
    for (const Pool& pool : m_gamePools) createPool(pool.resPath, pool.initCount, pool.maxCount, pool.isUi, false);
}
