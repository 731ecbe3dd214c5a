/*
 * Loads and shows rewarded adverts and decides whether a finished show earned its reward. Each
 * accepted request makes a new advert object whose events set shared flags; update reads them on
 * the main thread, where a close becomes Done or Stop. Revenue events go to analytics directly
 * from the handler, apart from that path. After a close has been reported, stepShow requests the
 * next advert.
 */
#include "services/ads/ADXRewarded.h"

#include "engine/core/Log.h"
#include "framework/core/console/Console.h"
#include "framework/core/console/StringFormat.h"
#include "services/analytics/FirebaseAnalytics.h"

namespace TLib {

void ADXRewarded::initialize(int uuid, std::string appId, std::string unitId) {
    AdsUnit::initialize(uuid, std::move(appId), std::move(unitId));
}

bool ADXRewarded::isLoaded() const { return m_reward && m_reward->isLoaded(); }

void ADXRewarded::request() {
    // During a show m_reward is the advert on screen, and replacing it would leave the unit
    // holding a different object from the one being shown.
    if (m_flags->loading || isShowing()) return;
    ADX::request();
    m_flags->loading = true;
    // The previous advert object is dropped, not destroyed: it may still be reporting its close.
    m_reward = engine::platform::AdNetwork::current().createAd(engine::platform::AdFormat::Rewarded, m_unitId);

    auto flags = m_flags;
    engine::Ref<ADX> self(this);
    // The id and the strings are copied because the handlers run on the network's thread and may
    // outlive the unit, so they must not read its members.
    const int id = m_uuid;
    const std::string unitId = m_unitId;
    const std::string adapter = engine::platform::NetworkAd::kAdapterClassName;
    engine::platform::NetworkAd::Handlers h;
    h.loaded = [flags, id, adapter] {
        Console::trace("loaded reward uuid : {0}", id);
        engine::Log::info("HandleRewardedAdLoaded event received " + adapter);
        flags->loading = false;
    };
    h.failedToLoad = [flags, self, id](const std::string& error) {
        Console::trace("load failed reward uuid : {0}", id);
        engine::Log::info("HandleRewardedAdFailedToLoad event received with message: " + error);
        flags->loading = false;
        postLoadFailure(self);
    };
    h.opening = [] { engine::Log::info("HandleRewardedAdOpening event received"); };
    h.failedToShow = [flags](const std::string& error) {
        engine::Log::info("HandleRewardedAdFailedToShow event received with message: " + error);
        flags->failedToShow = true;
    };
    h.rewarded = [flags](double amount, const std::string& type) {
        engine::Log::info("HandleRewardedAdRewarded event received for " + format("{0}", amount) + " " + type);
        // The reward is only noted here. It is answered when the close is stepped, so earning it
        // does not end the show early.
        flags->rewarded = true;
    };
    h.closed = [flags] {
        engine::Log::info("HandleRewardedAdClosed event received");
        flags->loading = false;
        flags->failedCount = 0;
        flags->closed = true;
        setManagerClosed(false);
    };
    // The amount is in millionths of the currency unit: 5000 micros in USD is 0.005 dollars. It is
    // logged at the event itself and does not depend on how the show ends.
    h.paid = [unitId, adapter](const engine::platform::AdValue& v) {
        FirebaseAnalytics::logEvent(FirebaseAnalytics::kPaidAdImpression,
                                    {{FirebaseAnalytics::kValueMicros, v.valueMicros},
                                     {FirebaseAnalytics::kCurrency, v.currencyCode},
                                     {FirebaseAnalytics::kPrecision, v.precision},
                                     {FirebaseAnalytics::kAdUnitId, unitId},
                                     {FirebaseAnalytics::kNetwork, adapter}});
        engine::Log::info(
            format("HandleAdPaidEvent received with ad value (in micros): {0}, precision: {1}, currency: {2} from ad "
                   "network adapter {3}",
                   v.valueMicros, v.precision, v.currencyCode, adapter));
    };
    m_reward->setHandlers(std::move(h));
    m_reward->load(createAdRequest());
}

bool ADXRewarded::show(AdsShowCallback callback) {
    Console::trace("show reward uuid : {0}", m_uuid);
    if (isLoaded()) {
        // A flag left over from an earlier show would make this one report Done even if the player
        // closed it before earning anything.
        m_flags->rewarded = false;
        ADX::show(std::move(callback));
        m_reward->show();
        return true;
    }
    Console::trace("Reward based video ad is not ready yet");
    if (callback) callback(eAdsShowResult::Show, eAdsPlayResult::Fail);
    return false;
}

void ADXRewarded::update() {
    // The flag is taken and cleared in one step. A reward followed by a close gives Done; a close
    // alone gives Stop. stepShow calls this only for a close with a callback waiting.
    stepShow(false, [this] { return m_flags->rewarded.exchange(false) ? eAdsPlayResult::Done : eAdsPlayResult::Stop; });
}

void ADXRewarded::onDestroy() {
    if (m_reward) m_reward->destroy();
    m_reward.reset();
}

}  // namespace TLib
