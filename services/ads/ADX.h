#pragma once
// The base of the advert units over the ADX network: the network kind and the
// advert request built from the player's consent. The network's events come
// on its own thread; the units keep only flags from them (AdFlags) and report
// from their per-frame step on the main thread.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/platform/AdNetwork.h"
#include "services/ads/AdsUnit.h"

namespace TLib {

// What the network's thread tells the unit.
struct AdFlags {
    std::atomic<bool> loading{false};
    std::atomic<bool> closed{false};
    std::atomic<bool> rewarded{false};
    std::atomic<bool> failedToShow{false};
    std::atomic<int> failedCount{0};
};

class ADX : public AdsUnit {
public:
    eCom comType() const override { return eCom::ADX; }
    // With consent 2 (non-personalised), or not yet given (0), the request
    // asks for non-personalised adverts: "npa" = "1".
    engine::platform::AdRequest createAdRequest() const;

    // The game's advert manager's isClosed, written from here: false when the
    // network reports a close (any thread), true when the step handles it.
    static std::function<void(bool)>& closedWriter();

    bool isLoading() const { return m_flags->loading; }
    int failedCount() const { return m_flags->failedCount; }

protected:
    static void setManagerClosed(bool closed);
    // Reports (Show, Fail) on the main thread, once, when a load fails while a show waits.
    static void postLoadFailure(engine::Ref<ADX> unit);
    void reportPendingLoadFailure();
    // The per-frame end of a show, from the flags the network's thread set: a failure to show ends it as
    // (Show, Fail), a close as (Show, closedResult()); then the next advert is asked for (before the report
    // when requestFirst, as some networks want).
    void stepShow(bool requestFirst, const std::function<eAdsPlayResult()>& closedResult);
    // A retry three seconds after a failed load; nothing starts it.
    engine::Routine coFailedToRequest();

    std::shared_ptr<AdFlags> m_flags = std::make_shared<AdFlags>();
};

}  // namespace TLib
