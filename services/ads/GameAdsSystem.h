#pragma once
// Resolves an advert purpose through its AdsSystem row into a package of the
// manager, or answers false at once.
#include <functional>

#include "game/data/keys/eAdsSystem.h"

class GameAdsManager;

class GameAdsSystem {
public:
    void showAds(eAdsSystem purpose, GameAdsManager* manager, std::function<void(bool)> callback);
    void initialize() {}
};
