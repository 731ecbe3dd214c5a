#pragma once
// The game's advert manager. At start-up it starts the advert network and
// its consent step, builds one interstitial and one rewarded package from the
// AdsId table and asks both units to load. Afterwards any window or state
// asks for the advert of a purpose; the purpose's AdsSystem row decides
// whether one runs and of which kind. Every request is answered exactly once
// with whether the advert ran through; sound is paused while it shows.
#include <atomic>
#include <cstdint>
#include <memory>
#include <functional>
#include <map>

#include "engine/core/Routine.h"
#include "engine/core/Tap.h"
#include "game/data/keys/eAdsSystem.h"
#include "game/data/keys/eDevice.h"
#include "services/ads/AdsManager.h"

class ADXAdMobInterstitial;
class GameAdsSystem;
namespace TLib {
class ADXRewarded;
}

class GameAdsManager : public TLib::AdsManager<GameAdsManager> {
public:
    // The answer of a wait for a rewarded advert.
    enum class eAdsLoadResult : int { InternetReachable = 0, Done = 1, TimeOut = 2 };

    // false: the consent step asks the player (once; the answer is kept)
    // instead of starting with an unknown state that asks nobody.
    static inline bool isForcedSet = false;
    static constexpr const char* kMediationId = "sim-wavemoor-mediation";
    static constexpr double kRewardWaitSeconds = 10.0;

    GameAdsManager();
    ~GameAdsManager() override;

    void awake() override;
    void onDestroy() override;

    // Once, by the init scene: ids afresh, then the start-up routine.
    void initialize() override;

    void showAds(eAdsSystem purpose, std::function<void(bool)> callback);
    // The package of a unit index directly, without a purpose row.
    void showAds(const std::map<int, int>& packageIds, int unitIndex, bool isReward,
                 std::function<void(bool)> callback);
    void showInterstitial(int unitIndex, std::function<void(bool)> callback);
    void showReward(int unitIndex, std::function<void(bool)> callback);

    bool isRewardLoaded() const;
    // Answers once when a rewarded advert is loaded, the network is away or
    // ten seconds pass; a wait of an owner already waiting is not doubled.
    void asyncRewardLoaded(engine::Component* owner, std::function<void(eAdsLoadResult)> callback);
    void stopRewardLoaded(engine::Component* owner);
    size_t rewardWaitCount() const { return m_routines.size(); }

    bool isShowing() const { return m_isShowing; }
    bool isClosed() const { return m_isClosed; }
    bool initialized() const { return m_initialized; }
    void showBanner() {}
    void hideBanner() {}
    bool containRewardPkgId(int id) const;
    bool containInterstitialPkgId(int id) const;
    const std::map<int, int>& interstitialPkgIds() const { return m_interstitialPkgIds; }
    const std::map<int, int>& rewardPkgIds() const { return m_rewardPkgIds; }
    int interstitialUuid() const { return m_interstitialUuid; }
    int rewardUuid() const { return m_rewardUuid; }
    ADXAdMobInterstitial* unitAdxInterstitial() const;
    TLib::ADXRewarded* unitAdxReward() const;
    static eDevice getDevice() { return eDevice::Android; }

    // Every initialize(), and every purpose asked for.
    static engine::Tap<int>& initializeTap();
    static engine::Tap<eAdsSystem>& requested();

private:
    struct RewardWait {
        engine::Ref<engine::Component> owner;
        engine::RoutineHandle routine;
        uint64_t token = 0;
    };

    engine::Routine coInitialize();
    engine::Routine coRewardLoaded(const void* key, uint64_t token, std::function<void(eAdsLoadResult)> callback);
    void buildPackage(bool reward, int unitIndex, eDevice device);
    void onShowResult(bool isReward, std::function<void(bool)> callback, TLib::eAdsShowResult showResult,
                      TLib::eAdsPlayResult playResult);

    engine::Ref<ADXAdMobInterstitial> m_unitAdxInterstitial;
    engine::Ref<TLib::ADXRewarded> m_unitAdxReward;
    std::unique_ptr<GameAdsSystem> m_gameAdsSystem;
    std::map<int, int> m_interstitialPkgIds;
    std::map<int, int> m_rewardPkgIds;
    int m_bannerUuid = 0;
    int m_interstitialUuid = 0;
    int m_rewardUuid = 0;
    bool m_isShowing = false;
    std::atomic<bool> m_isClosed{true};
    bool m_initialized = false;
    std::atomic<bool> m_admobInitialized{false};
    std::atomic<bool> m_adxInitialized{false};
    // Keyed by the owner's object identity (its life record, held by the Ref,
    // so the key cannot be reused while registered).
    std::map<const void*, RewardWait> m_routines;
    uint64_t m_nextToken = 0;
    engine::RoutineHandle m_initRoutine;
};
