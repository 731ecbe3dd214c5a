#pragma once
// One placement of one advert network. For now only its enumerations, which
// the AdsId and AdsSystem tables store as numbers; the advert layer fills in
// the rest of the unit.
#include "engine/core/Component.h"

namespace TLib {

class AdsUnit : public engine::Component {
public:
    // The advert network.
    enum class eCom : int {
        None = 0,
        AdMob = 1,
        AdColony = 2,
        AdEngineAds = 3,
        AppLovin = 4,
        Facebook = 5,
        ADX = 6,
    };

    // The kind of unit.
    enum class eUnit : int {
        None = 0,
        Banner = 1,
        Interstitial = 2,
        Reward = 3,
        Native = 4,
    };
};

}  // namespace TLib
