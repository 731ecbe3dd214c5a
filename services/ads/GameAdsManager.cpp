#include "services/ads/GameAdsManager.h"

#include "framework/core/console/Console.h"

namespace {
bool g_initialized = false;
}

void GameAdsManager::initialize() {
    g_initialized = true;
    initializeTap()(1);
}

bool GameAdsManager::isInitialized() { return g_initialized; }

void GameAdsManager::showAds(eAdsSystem purpose, std::function<void(bool)> callback) {
    requested()(purpose);
    TLib::Console::trace("showAds {0}: no advert can be served", static_cast<int>(purpose));
    if (callback) callback(false);
}

engine::Tap<int>& GameAdsManager::initializeTap() {
    static engine::Tap<int> tap;
    return tap;
}

engine::Tap<eAdsSystem>& GameAdsManager::requested() {
    static engine::Tap<eAdsSystem> tap;
    return tap;
}
