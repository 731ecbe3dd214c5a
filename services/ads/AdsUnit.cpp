/*
 * Keeps what the advert placements share: their ids, the pending callback and the showing mark.
 * show() wraps the caller's callback and sets the mark, and report() later hands the result to
 * that wrapper, which runs the caller's callback first and showCallback() second to clear the
 * mark. The base itself loads and displays nothing; derived units add that.
 */
#include "services/ads/AdsUnit.h"

#include "engine/core/Object.h"
#include "framework/core/console/Console.h"

namespace TLib {

// The switch has no default: a value outside the enumerators, such as a cast of 9, drops out of it
// and gives "?", so the result is never null.
const char* toString(eAdsShowResult r) {
    switch (r) {
        case eAdsShowResult::Show: return "Show";
        case eAdsShowResult::Exhausted: return "Exhausted";
        case eAdsShowResult::InternetNotRechable: return "InternetNotRechable";
        case eAdsShowResult::InvalidPackage: return "InvalidPackage";
    }
    return "?";
}

const char* toString(eAdsPlayResult r) {
    switch (r) {
        case eAdsPlayResult::None: return "None";
        case eAdsPlayResult::Done: return "Done";
        case eAdsPlayResult::Fail: return "Fail";
        case eAdsPlayResult::Stop: return "Stop";
    }
    return "?";
}

const char* AdsUnit::comName(eCom com) {
    switch (com) {
        case eCom::None: return "None";
        case eCom::AdMob: return "AdMob";
        case eCom::AdColony: return "AdColony";
        case eCom::AdEngineAds: return "AdEngineAds";
        case eCom::AppLovin: return "AppLovin";
        case eCom::Facebook: return "Facebook";
        case eCom::ADX: return "ADX";
    }
    return "?";
}

const char* AdsUnit::unitName(eUnit unit) {
    switch (unit) {
        case eUnit::None: return "None";
        case eUnit::Banner: return "Banner";
        case eUnit::Interstitial: return "Interstitial";
        case eUnit::Reward: return "Reward";
        case eUnit::Native: return "Native";
    }
    return "?";
}

void AdsUnit::initialize(int uuid, std::string appId, std::string unitId) {
    m_uuid = uuid;
    m_appId = std::move(appId);
    m_unitId = std::move(unitId);
}

// The virtual comType() and unitType() make the trace name the derived unit even when the base
// version runs.
bool AdsUnit::show(AdsShowCallback callback) {
    Console::trace("Ads show {0}, {1}", comName(comType()), unitName(unitType()));
    // Always a callback, even for a caller that gave none, and one that clears
    // the showing mark even when the caller's throws: otherwise the unit would
    // count as showing for the rest of the run.
    m_callback = [self = engine::Ref<AdsUnit>(this), callback = std::move(callback)](eAdsShowResult s,
                                                                                     eAdsPlayResult p) {
        if (callback) {
            try {
                callback(s, p);
            } catch (const std::exception& e) {
                Console::exception(e);
            } catch (...) {
                Console::exception(std::current_exception());
            }
        }
        // Looked up only after the caller's callback has run: isShowing() still reads true inside
        // it, and a unit gone by then is skipped.
        if (AdsUnit* unit = self.get()) unit->showCallback(s, p);
    };
    m_isShowing = true;
    return false;
}

void AdsUnit::request() { Console::trace("Ads Request {0}, {1}", comName(comType()), unitName(unitType())); }

void AdsUnit::showCallback(eAdsShowResult /*showResult*/, eAdsPlayResult /*playResult*/) { m_isShowing = false; }

void AdsUnit::report(eAdsShowResult showResult, eAdsPlayResult playResult) {
    // Moved out first: a report from inside the callback finds none.
    AdsShowCallback cb = std::move(m_callback);
    // A moved-from std::function has an unspecified state, so this assignment is what makes
    // hasCallback() surely false.
    m_callback = nullptr;
    if (cb) cb(showResult, playResult);
}

}  // namespace TLib
