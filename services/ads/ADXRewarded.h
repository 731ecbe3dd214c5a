#pragma once
// Rewarded adverts of the mobile advert network. A close reports (Show, Done)
// when the reward was earned during the show and (Show, Stop) otherwise; a
// failure to show reports (Show, Fail); each paid impression sends the
// revenue event.
#include <memory>

#include "engine/platform/AdNetwork.h"
#include "services/ads/ADX.h"

namespace TLib {

class ADXRewarded : public ADX {
public:
    eUnit unitType() const override { return eUnit::Reward; }
    void initialize(int uuid, std::string appId, std::string unitId) override;
    bool show(AdsShowCallback callback) override;
    bool isLoaded() const override;
    void request() override;

    void update() override;
    void onDestroy() override;

private:
    std::shared_ptr<engine::platform::NetworkAd> m_reward;
};

}  // namespace TLib
