#pragma once
// Interstitial adverts of the mobile advert network. A close always reports
// (Show, Done); a failure to show reports (Show, Fail); both from the
// per-frame step, which then asks for the next advert.
#include <memory>

#include "engine/platform/AdNetwork.h"
#include "services/ads/ADX.h"

class ADXAdMobInterstitial : public TLib::ADX {
public:
    eUnit unitType() const override { return eUnit::Interstitial; }
    void initialize(int uuid, std::string appId, std::string unitId) override;
    bool show(TLib::AdsShowCallback callback) override;
    bool isLoaded() const override;
    void request() override;

    void update() override;
    void onDestroy() override;

private:
    std::shared_ptr<engine::platform::NetworkAd> m_video;
};
