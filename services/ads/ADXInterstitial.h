#pragma once
// The second advert network's units. The game creates neither; they are
// kept over the same simulated network: an interstitial addressed by its unit
// id, and a banner that only records where it was asked to appear.
#include <memory>

#include "engine/platform/AdNetwork.h"
#include "services/ads/ADX.h"

namespace TLib {

class ADXInterstitial : public ADX {
public:
    eUnit unitType() const override { return eUnit::Interstitial; }
    void initialize(int uuid, std::string appId, std::string unitId) override;
    bool show(AdsShowCallback callback) override;
    bool isLoaded() const override;
    void request() override;
    void update() override;
    void onDestroy() override;

private:
    std::shared_ptr<engine::platform::NetworkAd> m_plugin;
};

class ADXBanner : public ADX {
public:
    eUnit unitType() const override { return eUnit::Banner; }
    void initialize(int uuid, std::string appId, std::string unitId) override;
    bool show(AdsShowCallback callback) override;
    void hide() override { m_visible = false; }
    void request() override;
    // Asks again for the banner at another place of the screen.
    void setPosition(int position);
    bool isVisible() const { return m_visible; }
    int position() const { return m_position; }

    static constexpr int kBottomCenter = 1;

private:
    bool m_visible = false;
    int m_position = kBottomCenter;
};

}  // namespace TLib
