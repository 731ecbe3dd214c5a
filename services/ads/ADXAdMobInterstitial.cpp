/*
 * Loads and shows one interstitial at a time, making a new advert object for each accepted
 * request. The object's event handlers write the shared flags, and update passes through stepShow
 * to report the result and request again. A load must have finished before show can start an
 * advert; otherwise show answers with a failure at once.
 */
#include "services/ads/ADXAdMobInterstitial.h"

#include "engine/core/Log.h"
#include "framework/core/console/Console.h"

using TLib::Console;
using TLib::eAdsPlayResult;
using TLib::eAdsShowResult;

void ADXAdMobInterstitial::initialize(int uuid, std::string appId, std::string unitId) {
    AdsUnit::initialize(uuid, std::move(appId), std::move(unitId));
}

bool ADXAdMobInterstitial::isLoaded() const { return m_video && m_video->isLoaded(); }

void ADXAdMobInterstitial::request() {
    // The loading check keeps two loads from overlapping. The showing check matters because the
    // code below destroys the current advert object, which would then be the one on screen.
    if (m_flags->loading || isShowing()) return;
    ADX::request();
    m_flags->loading = true;
    if (m_video) m_video->destroy();
    m_video = engine::platform::AdNetwork::current().createAd(engine::platform::AdFormat::Interstitial, m_unitId);

    // These run on the network's thread: flags only.
    auto flags = m_flags;
    // The handlers write through the shared flags, not the unit, so a late event still has valid
    // memory to write to after the unit is gone. The reference is only passed on to the main
    // thread.
    engine::Ref<ADX> self(this);
    engine::platform::NetworkAd::Handlers h;
    h.loaded = [flags] {
        engine::Log::info(std::string("HandleVideoAdLoaded event received ") +
                          engine::platform::NetworkAd::kAdapterClassName);
        flags->loading = false;
    };
    h.failedToLoad = [flags, self](const std::string& error) {
        engine::Log::info("HandleVideoFailedToLoad event received with message: " + error);
        flags->loading = false;
        postLoadFailure(self);
    };
    h.opening = [] { Console::trace("HandleVideoOpened event received"); };
    h.closed = [flags] {
        Console::trace("HandleVideoClosed event received");
        flags->loading = false;
        flags->failedCount = 0;
        flags->closed = true;
        setManagerClosed(false);
    };
    h.failedToShow = [flags](const std::string& error) {
        engine::Log::info("HandleVideoFailedToShow event received with message: " + error);
        flags->failedToShow = true;
    };
    m_video->setHandlers(std::move(h));
    m_video->load(createAdRequest());
}

bool ADXAdMobInterstitial::show(TLib::AdsShowCallback callback) {
    if (isLoaded()) {
        // The callback is handed over before the advert starts, so it is in place when the show's
        // first event is stepped.
        ADX::show(std::move(callback));
        m_video->show();
        return true;
    }
    Console::trace("video is not ready yet");
    if (callback) callback(eAdsShowResult::Show, eAdsPlayResult::Fail);
    return false;
}

void ADXAdMobInterstitial::update() {
    stepShow(false, [] { return eAdsPlayResult::Done; });
}

void ADXAdMobInterstitial::onDestroy() {
    if (m_video) m_video->destroy();
    m_video.reset();
}
