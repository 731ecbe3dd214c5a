/*
 * Runs an interstitial through a single advert object and keeps the visibility and position of a
 * banner. The interstitial creates its object and handlers in initialize, which must therefore
 * come before request or show; each accepted request loads that same object again. Its events set
 * flags that update hands to stepShow, while the banner's own methods use no such flags.
 */
#include "services/ads/ADXInterstitial.h"

#include "framework/core/console/Console.h"

namespace TLib {

void ADXInterstitial::initialize(int uuid, std::string appId, std::string unitId) {
    AdsUnit::initialize(uuid, std::move(appId), std::move(unitId));
    m_plugin = engine::platform::AdNetwork::current().createAd(engine::platform::AdFormat::Interstitial, m_unitId);
    auto flags = m_flags;
    engine::Ref<ADX> self(this);
    engine::platform::NetworkAd::Handlers h;
    h.loaded = [flags] {
        Console::trace("onInterstitialLoadedEvent ::: s : loaded");
        flags->loading = false;
    };
    h.failedToLoad = [flags, self](const std::string& error) {
        Console::trace("onInterstitialFailedEvent ::: s1 : load s2 : {0}", error);
        flags->loading = false;
        postLoadFailure(self);
    };
    h.failedToShow = [flags](const std::string& error) {
        Console::trace("onInterstitialFailedEvent ::: s1 : show s2 : {0}", error);
        flags->failedToShow = true;
    };
    h.closed = [flags] {
        Console::trace("onInterstitialDismissedEvent ::: s : dismissed");
        flags->loading = false;
        flags->failedCount = 0;
        flags->closed = true;
        setManagerClosed(false);
    };
    m_plugin->setHandlers(std::move(h));
}

bool ADXInterstitial::isLoaded() const { return m_plugin && m_plugin->isLoaded(); }

void ADXInterstitial::request() {
    // Before initialize and after onDestroy there is no object, and the request is ignored. The
    // loading flag holds back further requests until a loaded, failed or closed event clears it.
    if (m_flags->loading || !m_plugin) return;
    ADX::request();
    m_flags->loading = true;
    m_plugin->load(createAdRequest());
}

bool ADXInterstitial::show(AdsShowCallback callback) {
    if (isLoaded()) {
        ADX::show(std::move(callback));
        m_plugin->show();
        return true;
    }
    Console::trace("video is not ready yet");
    if (callback) callback(eAdsShowResult::Show, eAdsPlayResult::Fail);
    return false;
}

void ADXInterstitial::update() {
    // This network asks for the next advert before the callback goes.
    stepShow(true, [this] {
        // stepShow evaluates this result before it requests or reports, so the order on a close
        // with a callback waiting is: showing cleared, next advert requested, Done reported.
        m_isShowing = false;
        return eAdsPlayResult::Done;
    });
}

void ADXInterstitial::onDestroy() {
    if (m_plugin) m_plugin->destroy();
    m_plugin.reset();
}

void ADXBanner::initialize(int uuid, std::string appId, std::string unitId) {
    AdsUnit::initialize(uuid, std::move(appId), std::move(unitId));
}

void ADXBanner::request() {
    ADX::request();
    // A request puts the banner back at the bottom centre, so another position has to be set after
    // the request, not before it.
    setPosition(kBottomCenter);
}

void ADXBanner::setPosition(int position) {
    // 320 x 50 at most; the simulated network shows no banners.
    m_position = position;
    Console::trace("onAdLoadedEvent ::: s : {0} f : {1}", m_unitId, position);
}

bool ADXBanner::show(AdsShowCallback callback) {
    ADX::show(std::move(callback));
    // There is no loaded check here: a banner's show returns true even if nothing was requested
    // first.
    m_visible = true;
    return true;
}

}  // namespace TLib
