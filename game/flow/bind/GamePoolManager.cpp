#include "game/flow/bind/GamePoolManager.h"

#include "game/data/keys/ePool.h"
#include "game/data/tables/FishTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/flow/bind/ResourceManager.h"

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
    // Every fish template gets a pool of its own for the aquariums, named
    // like its file; the tables are loaded before the pools are made.
    GameTableManager* tables = GameTableManager::instance();
    if (m_gamePools.empty() || !tables->isLoaded()) return;
    auto* fish = tables->getTable<FishTable>(eTable::Fish);
    if (!fish) return;
    for (const auto& [id, row] : fish->getEnumerator()) {
        const auto* fishRow = dynamic_cast<const FishRow*>(row);
        if (!fishRow || !tables->existRow(eTable::Resource, fishRow->resId)) continue;
        const std::string path = ResourceManager::pathOf(fishRow->resId);
        if (path.empty() || existPool(TLib::detail::lastPathComponent(path))) continue;
        createPool(path, 0, -1, false, false);
    }
}
