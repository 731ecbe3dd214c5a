/*
 * Builds advert requests from the player's consent and turns the flags raised by network events
 * into reported show results. Event handlers in the derived units set AdFlags; stepShow, run from
 * a unit's update, consumes those flags, reports and asks for the next advert. A load that fails
 * while a show waits takes another path, through postLoadFailure to the main thread.
 */
#include "services/ads/ADX.h"

#include "engine/Application.h"
#include "engine/core/Log.h"
#include "framework/core/console/Console.h"
#include "framework/core/system/SystemHelper.h"

namespace TLib {

engine::platform::AdRequest ADX::createAdRequest() const {
    auto& network = engine::platform::AdNetwork::current();
    engine::Log::info("GetConsentState : " + std::to_string(network.consentState()));
    const int state = network.consentState();
    engine::platform::AdRequest request;
    if (state == 2 || state == 0) request.extras.emplace_back("npa", "1");
    return request;
}

std::function<void(bool)>& ADX::closedWriter() {
    static std::function<void(bool)> writer;
    return writer;
}

void ADX::setManagerClosed(bool closed) {
    if (auto& w = closedWriter()) w(closed);
}

void ADX::postLoadFailure(engine::Ref<ADX> unit) {
    // The unit may be gone before the posted call runs, so the reference is resolved there and a
    // null one ends it.
    engine::Application::postToMainThread([unit] {
        if (ADX* u = unit.get()) u->reportPendingLoadFailure();
    });
}

void ADX::reportPendingLoadFailure() {
    if (isShowing() && hasCallback()) report(eAdsShowResult::Show, eAdsPlayResult::Fail);
}

engine::Routine ADX::coFailedToRequest() {
    co_await engine::waitRealSeconds(3.0);
    if (SystemHelper::isInternetReachable()) {
        Console::trace("coFailedToRequest reward uuid : {0}", uuid());
        request();
    }
}

void ADX::stepShow(bool requestFirst, const std::function<eAdsPlayResult()>& closedResult) {
    auto finish = [&](eAdsPlayResult result) {
        if (requestFirst) request();
        report(eAdsShowResult::Show, result);
        if (!requestFirst) request();
    };
    // A failure to show ends the show as a failure: otherwise nothing would
    // ever answer it and the unit would stay showing.
    if (m_flags->failedToShow.exchange(false)) {
        if (hasCallback()) {
            m_flags->rewarded = false;
            finish(eAdsPlayResult::Fail);
        }
        return;
    }
    // The exchange reads and clears the flag in one step, so a close is handled once. A close
    // raised together with a show failure stays set until the next step.
    if (!m_flags->closed.exchange(false)) return;
    setManagerClosed(true);
    if (hasCallback()) finish(closedResult());
}

}  // namespace TLib
