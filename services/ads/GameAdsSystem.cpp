/*
 * Looks up the row of a purpose and either passes the callback on to the manager with the matching
 * package map or answers false on the spot. It keeps no state; the manager's own showAds() applies
 * the remaining checks.
 */
#include "services/ads/GameAdsSystem.h"

#include "framework/core/console/Console.h"
#include "game/data/tables/AdsSystemTable.h"
#include "game/data/tables/GameTableManager.h"
#include "services/ads/GameAdsManager.h"

void GameAdsSystem::showAds(eAdsSystem purpose, GameAdsManager* manager, std::function<void(bool)> callback) {
    // Holds the callback by reference, so it may only be used on paths that have not moved the
    // callback away.
    auto answer = [&callback](bool v) {
        if (callback) callback(v);
    };
    const AdsSystemRow* row =
        GameTableManager::instance()->getRow<AdsSystemRow>(eTable::AdsSystem, static_cast<int>(purpose));
    // A missing row and a switched-off one are treated alike.
    if (!row || !row->active || !manager) return answer(false);
    using U = TLib::AdsUnit::eUnit;
    switch (row->adsUnit) {
        case U::Interstitial:
            return manager->showAds(manager->interstitialPkgIds(), row->adsUnitIndex, false, std::move(callback));
        case U::Reward: return manager->showAds(manager->rewardPkgIds(), row->adsUnitIndex, true, std::move(callback));
        default:
            // None, Banner, and kinds this game cannot show: answered, never left waiting.
            TLib::Console::trace("showAds {0}: no unit of kind {1}", static_cast<int>(purpose),
                                 static_cast<int>(row->adsUnit));
            return answer(false);
    }
}
