#pragma once
// The game's advert manager. The advert layer (units, networks, consent)
// comes with the platform services; until then nothing can be served, so
// every request answers false at once, and both calls are announced.
#include <functional>

#include "engine/core/Tap.h"
#include "game/data/keys/eAdsSystem.h"

class GameAdsManager {
public:
    static void initialize();
    static bool isInitialized();
    // Calls back with whether the advert was watched through.
    static void showAds(eAdsSystem purpose, std::function<void(bool)> callback);

    static engine::Tap<int>& initializeTap();     // every initialize()
    static engine::Tap<eAdsSystem>& requested();  // every showAds(), by purpose
};
