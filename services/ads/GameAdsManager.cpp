/*
 * Brings the advert network up in a fixed order, then turns show requests into package shows and
 * waits for a rewarded advert into polling routines. initialize() starts a routine that passes
 * network start-up and consent before it builds the packages and asks for loads. A show goes
 * through showAds(), which sets m_isShowing and pauses sound, and ends in onShowResult(), which
 * undoes both and answers the caller. Waits live in m_routines, one per owner, and end by an
 * answer, by stopRewardLoaded() or silently with their owner.
 */
#include "services/ads/GameAdsManager.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/time/Clock.h"
#include "framework/core/console/Console.h"
#include "framework/core/system/SystemHelper.h"
#include "game/data/keys/eString.h"
#include "game/data/tables/AdsIdTable.h"
#include "game/data/tables/GameTableManager.h"
#include "game/data/text/StringHelper.h"
#include "game/flow/GameSoundManager.h"
#include "game/ui/base/WindowHelper.h"
#include "services/ads/ADXAdMobInterstitial.h"
#include "services/ads/ADXRewarded.h"
#include "services/ads/GameAdsSystem.h"

using TLib::Console;
using TLib::eAdsPlayResult;
using TLib::eAdsShowResult;

namespace {
// The network's start-up answers on its own thread; these outlive the manager.
struct StartFlags {
    // Atomic because the network's answers set them while coInitialize() polls them frame by
    // frame.
    std::atomic<bool> admob{false};
    std::atomic<bool> adx{false};
};

// An empty callback is simply skipped. Whatever a callback throws is logged here, so the caller's
// next steps, such as clearing m_isShowing in onShowResult(), still run.
void answerSafely(const std::function<void(bool)>& callback, bool value) {
    if (!callback) return;
    try {
        callback(value);
    } catch (const std::exception& e) {
        Console::exception(e);
    } catch (...) {
        Console::exception(std::current_exception());
    }
}
}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete GameAdsSystem,
// which the header only declares.
GameAdsManager::GameAdsManager() : m_gameAdsSystem(std::make_unique<GameAdsSystem>()) {}
GameAdsManager::~GameAdsManager() = default;

engine::Tap<int>& GameAdsManager::initializeTap() {
    // Made on first use and not tied to a manager, so a listener may attach before one exists.
    static engine::Tap<int> tap;
    return tap;
}

engine::Tap<eAdsSystem>& GameAdsManager::requested() {
    static engine::Tap<eAdsSystem> tap;
    return tap;
}

void GameAdsManager::awake() {
    AdsManager::awake();
    // A duplicate that is not the registered instance makes no units and leaves the close hook
    // alone.
    if (instance() != this) return;
    // The manager's object carries its two units, as its template would.
    if (!m_unitAdxInterstitial)
        m_unitAdxInterstitial = entity()->createChild("ADXAdMobInterstitial")->addComponent<ADXAdMobInterstitial>();
    if (!m_unitAdxReward) m_unitAdxReward = entity()->createChild("ADXRewarded")->addComponent<TLib::ADXRewarded>();
    Console::assertion(static_cast<bool>(m_unitAdxInterstitial), "m_unitAdxInterstitial");
    Console::assertion(static_cast<bool>(m_unitAdxReward), "m_unitAdxReward");
    // Captures the address of the atomic flag, not the manager, so the hook must be removed before
    // the manager's memory goes; onDestroy() does that.
    TLib::ADX::closedWriter() = [closed = &m_isClosed](bool v) {
        // From the network's thread the manager may not be touched beyond this flag.
        closed->store(v);
        Console::trace("Ads Close : {0}", v);
    };
}

void GameAdsManager::onDestroy() {
    // Only the registered instance removes the hook; a dying duplicate would otherwise cut off the
    // live manager.
    if (instance() == this) TLib::ADX::closedWriter() = nullptr;
    AdsManager::onDestroy();
}

void GameAdsManager::initialize() {
    AdsManagerCore::initialize();
    initializeTap()(1);
    // A repeated call replaces a start-up still under way, so two routines never build packages
    // side by side.
    if (m_initRoutine.isRunning()) stopRoutine(m_initRoutine);
    m_initRoutine = startRoutine(coInitialize());
}

engine::Routine GameAdsManager::coInitialize() {
    // Shared with both network callbacks: an answer that comes after this routine was stopped
    // still writes to live memory.
    auto flags = std::make_shared<StartFlags>();
    auto& network = engine::platform::AdNetwork::current();
    network.setPauseAppOnFullScreen(true);
    network.initialize([flags](const std::vector<engine::platform::AdNetwork::AdapterStatus>& statuses) {
        for (const auto& s : statuses) {
            engine::Log::info("Adapter: " + s.name + (s.state == 1 ? " is initialized." : " not ready."));
            engine::Log::info("Adapter " + s.name + " Description : " + s.description);
            // One ready adapter is enough to go on; the others are only logged.
            if (s.state == 1) flags->admob = true;
        }
    });
    while (!flags->admob) co_await engine::nextFrame();
    m_admobInitialized = true;

    std::optional<int> preset;
    // A set isForcedSet passes state 0; otherwise the preset stays empty.
    if (isForcedSet) preset = 0;
    engine::platform::AdNetwork::current().startConsent(kMediationId, preset, [flags](const std::string&) {
        engine::Log::info("onADXConsentCompleted ::: ");
        flags->adx = true;
    });
    while (!flags->adx) co_await engine::nextFrame();
    m_adxInitialized = true;

    const eDevice device = getDevice();
    // The packages come before the requests because buildPackage() fills in the uuids that
    // request() is given.
    buildPackage(false, 0, device);
    buildPackage(true, 0, device);
    request(m_interstitialUuid);
    request(m_rewardUuid);
    m_initialized = true;
}

void GameAdsManager::buildPackage(bool reward, int unitIndex, eDevice device) {
    // The package is entered under its unit index before the table is read, so a missing row still
    // leaves a package for showAds() to find.
    const int pkg = addPackage<TLib::AdsPackage>();
    (reward ? m_rewardPkgIds : m_interstitialPkgIds)[unitIndex] = pkg;
    using U = TLib::AdsUnit::eUnit;
    auto* table = GameTableManager::instance()->getTable<AdsIdTable>(eTable::AdsId);
    const AdsIdRow* row =
        table ? table->findRow(TLib::AdsUnit::eCom::ADX, device, reward ? U::Reward : U::Interstitial, unitIndex)
              : nullptr;
    // Without a row the package stays empty and every show of it is Exhausted.
    if (!row) return;
    if (reward) {
        if (m_unitAdxReward) m_rewardUuid = addUnit(m_unitAdxReward.get(), pkg, row->appId, row->unitId);
    } else if (m_unitAdxInterstitial) {
        m_interstitialUuid = addUnit(m_unitAdxInterstitial.get(), pkg, row->appId, row->unitId);
    }
}

void GameAdsManager::showAds(eAdsSystem purpose, std::function<void(bool)> callback) {
    // Fires before the purpose is resolved, so listeners also hear of purposes that end up
    // answered false.
    requested()(purpose);
    m_gameAdsSystem->showAds(purpose, this, std::move(callback));
}

void GameAdsManager::showInterstitial(int unitIndex, std::function<void(bool)> callback) {
    showAds(m_interstitialPkgIds, unitIndex, false, std::move(callback));
}

void GameAdsManager::showReward(int unitIndex, std::function<void(bool)> callback) {
    showAds(m_rewardPkgIds, unitIndex, true, std::move(callback));
}

// The three refusals answer false before this returns and touch neither the sound nor the mark, so
// an advert already on screen is not disturbed.
void GameAdsManager::showAds(const std::map<int, int>& packageIds, int unitIndex, bool isReward,
                             std::function<void(bool)> callback) {
    auto it = packageIds.find(unitIndex);
    if (it == packageIds.end()) return answerSafely(callback, false);
    if (m_isShowing) return answerSafely(callback, false);
    // Only interstitials stop here when offline. A reward goes on, so that an InternetNotRechable
    // result can reach onShowResult() and open its toast.
    if (!isReward && !TLib::SystemHelper::isInternetReachable()) return answerSafely(callback, false);

    // Mark and pause come before show(): if the result is reported inside that call,
    // onShowResult() has already cleared the mark, and setting it afterwards would refuse every
    // later advert.
    m_isShowing = true;
    GameSoundManager::instance()->pauseAll();
    // The callback is moved into the lambda, which answers false itself if the manager is gone
    // when the result comes.
    AdsManagerCore::show(it->second, [self = engine::Ref<GameAdsManager>(this), isReward,
                                      callback = std::move(callback)](eAdsShowResult s, eAdsPlayResult p) {
        if (GameAdsManager* m = self.get()) m->onShowResult(isReward, callback, s, p);
        else answerSafely(callback, false);
    });
}

void GameAdsManager::onShowResult(bool isReward, std::function<void(bool)> callback, eAdsShowResult showResult,
                                  eAdsPlayResult playResult) {
    Console::trace("Run Ads Callback");
    GameSoundManager::instance()->resumeAll();
    // The showing mark is cleared after the answer, so that a request made
    // from inside the callback is still refused; a throwing callback is
    // logged and clears it too.
    answerSafely(callback, showResult == eAdsShowResult::Show && playResult == eAdsPlayResult::Done);
    // Interstitials end without a toast. For rewards, combinations not listed here, such as Show
    // with Done or InvalidPackage, leave text empty and open none.
    if (isReward) {
        std::optional<eString> text;
        if (showResult == eAdsShowResult::Show && playResult == eAdsPlayResult::Fail) text = eString::MsgAdsLoading;
        if (showResult == eAdsShowResult::Show && playResult == eAdsPlayResult::Stop) text = eString::MsgAdsNoStop;
        if (showResult == eAdsShowResult::Exhausted) text = eString::MsgAdsLoading;
        if (showResult == eAdsShowResult::InternetNotRechable) text = eString::MsgNotConnectNetWork;
        if (text) WindowHelper::openToastWindow(StringHelper::get(*text), nullptr, 1.f);
    }
    m_isShowing = false;
}

ADXAdMobInterstitial* GameAdsManager::unitAdxInterstitial() const { return m_unitAdxInterstitial.get(); }
TLib::ADXRewarded* GameAdsManager::unitAdxReward() const { return m_unitAdxReward.get(); }

bool GameAdsManager::isRewardLoaded() const { return m_unitAdxReward && m_unitAdxReward->isLoaded(); }

// The map is keyed by unit index, so finding a package id means scanning its values.
bool GameAdsManager::containRewardPkgId(int id) const {
    for (const auto& [index, pkg] : m_rewardPkgIds)
        if (pkg == id) return true;
    return false;
}

bool GameAdsManager::containInterstitialPkgId(int id) const {
    for (const auto& [index, pkg] : m_interstitialPkgIds)
        if (pkg == id) return true;
    return false;
}

void GameAdsManager::asyncRewardLoaded(engine::Component* owner, std::function<void(eAdsLoadResult)> callback) {
    if (!callback) return;
    // A loaded advert is answered inside this call, with no wait registered.
    if (isRewardLoaded()) {
        callback(eAdsLoadResult::Done);
        return;
    }
    // Calls without an owner share the null key, so only one such wait can run at a time.
    const void* key = owner ? static_cast<const void*>(owner->life().get()) : nullptr;
    // One wait per owner at a time; it is dropped once it has answered.
    if (m_routines.count(key)) return;
    const uint64_t token = ++m_nextToken;
    // Registered before the routine starts, because its first step looks itself up in the map and
    // ends if it finds no entry.
    m_routines[key] = RewardWait{engine::Ref<engine::Component>(owner), {}, token};
    engine::RoutineHandle handle = startRoutine(coRewardLoaded(key, token, std::move(callback)));
    // The first step may have answered (and dropped the wait) already.
    auto it = m_routines.find(key);
    // The token tells this wait from a newer one under the same key. If wait 5 answers in its
    // first step and its callback registers wait 6, the handle of 5 must not land in the entry of
    // 6.
    if (it != m_routines.end() && it->second.token == token) it->second.routine = handle;
}

// Drops the wait without answering it; an owner with no wait is left as is.
void GameAdsManager::stopRewardLoaded(engine::Component* owner) {
    const void* key = owner ? static_cast<const void*>(owner->life().get()) : nullptr;
    auto it = m_routines.find(key);
    if (it == m_routines.end()) return;
    if (it->second.routine.isRunning()) stopRoutine(it->second.routine);
    m_routines.erase(it);
}

// Checks at once and then about every half second. The limit is a strict comparison, so a check at
// exactly 10.0 seconds goes on and TimeOut comes with the next one, near 10.5.
engine::Routine GameAdsManager::coRewardLoaded(const void* key, uint64_t token,
                                               std::function<void(eAdsLoadResult)> callback) {
    const engine::DateTime start = engine::Clock::now();
    const bool hadOwner = key != nullptr;
    // Asks for a load once, before the loop; the later checks only look at the state.
    if (TLib::SystemHelper::isInternetReachable() && !isRewardLoaded()) request(m_rewardUuid);
    for (;;) {
        auto it = m_routines.find(key);
        // The entry was erased or now belongs to a later wait, so this routine ends without an
        // answer.
        if (it == m_routines.end() || it->second.token != token) co_return;
        engine::Component* owner = it->second.owner.get();
        // hadOwner sets a wait that never had an owner apart from one whose owner was destroyed;
        // in both the Ref is empty. A destroyed or disabled owner gets no answer.
        if (hadOwner && (!owner || !owner->isActiveAndEnabled())) {
            m_routines.erase(it);
            co_return;
        }
        std::optional<eAdsLoadResult> result;
        // The order decides ties: without a connection the answer is InternetReachable even if an
        // advert is loaded, and a loaded advert wins over the time limit.
        if (!TLib::SystemHelper::isInternetReachable()) result = eAdsLoadResult::InternetReachable;
        else if (isRewardLoaded()) result = eAdsLoadResult::Done;
        else if ((engine::Clock::now() - start).totalSeconds() > kRewardWaitSeconds) result = eAdsLoadResult::TimeOut;
        if (result) {
            // Erased before the callback runs, so the callback can start a new wait for the same
            // owner.
            m_routines.erase(it);
            try {
                callback(*result);
            } catch (const std::exception& e) {
                Console::exception(e);
            }
            co_return;
        }
        co_await engine::waitRealSeconds(0.5);
    }
}
