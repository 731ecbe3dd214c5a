#pragma once
// One placement of one advert network, a component on its own object, owned
// by the advert manager. A show reports once through its callback as
// (eAdsShowResult, eAdsPlayResult); the unit counts as showing until then.
// The network wrappers derive from it.
#include <functional>
#include <string>

#include "framework/core/base/DisposableBehaviour.h"

namespace TLib {

// Whether a show could start.
enum class eAdsShowResult : int { Show = 0, Exhausted = 1, InternetNotRechable = 2, InvalidPackage = 3 };
// How a started show ended.
enum class eAdsPlayResult : int { None = 0, Done = 1, Fail = 2, Stop = 3 };

using AdsShowCallback = std::function<void(eAdsShowResult, eAdsPlayResult)>;

const char* toString(eAdsShowResult r);
const char* toString(eAdsPlayResult r);

class AdsUnit : public DisposableBehaviour {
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

    static const char* comName(eCom com);
    static const char* unitName(eUnit unit);

    using DisposableBehaviour::Dispose;
    virtual eCom comType() const { return eCom::None; }
    virtual eUnit unitType() const { return eUnit::None; }
    virtual void initialize(int uuid, std::string appId, std::string unitId);
    // Registers the callback and marks the unit showing; the base shows nothing and answers false.
    virtual bool show(AdsShowCallback callback);
    virtual void hide() {}
    virtual bool isLoaded() const { return false; }
    // Asks for a load; the base only logs.
    virtual void request();

    int uuid() const { return m_uuid; }
    const std::string& unitId() const { return m_unitId; }
    const std::string& appId() const { return m_appId; }
    bool isShowing() const { return m_isShowing; }
    // Ends the show: the unit is no longer showing.
    void showCallback(eAdsShowResult showResult, eAdsPlayResult playResult);

protected:
    // Hands the result to the registered callback once and forgets it.
    void report(eAdsShowResult showResult, eAdsPlayResult playResult);
    bool hasCallback() const { return static_cast<bool>(m_callback); }

    int m_uuid = 0;
    bool m_isShowing = false;
    std::string m_appId;
    std::string m_unitId;
    AdsShowCallback m_callback;
};

}  // namespace TLib
