/*
 * Simulates an advert SDK: loads, shows and the consent step become timed callbacks in m_pending,
 * and poll() moves those that are due to a worker thread and waits until they have run. A
 * NetworkAd passes load() and show() on to its network while that network is still the current
 * one, and an AdShowSession queues the screen's reward and close the same way. m_mutex guards the
 * queue, the scripts and the records, m_workMutex the hand-over to the worker, and an advert's
 * m_handlersMutex its handlers. No handler runs unless poll() keeps being called.
 */
#include "engine/platform/AdNetwork.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/ResetRegistry.h"
#include "engine/time/Time.h"

namespace engine::platform {
namespace {
// The pointer is allocated once and never freed, so static teardown at exit does not destroy a
// network still held here; reset() does that.
std::unique_ptr<AdNetwork>& held() {
    static auto* n = new std::unique_ptr<AdNetwork>();
    return *n;
}
}  // namespace

// With a duplicate key the first entry wins.
std::string AdRequest::extra(const std::string& key) const {
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return "";
}

// --- NetworkAd --------------------------------------------------------------

NetworkAd::NetworkAd(AdNetwork& network, AdFormat format, std::string unitId)
    : m_network(&network), m_format(format), m_unitId(std::move(unitId)) {}

// Events read the handlers when they run, not when they are queued, so a new set also receives
// events already waiting.
void NetworkAd::setHandlers(Handlers handlers) {
    std::lock_guard lock(m_handlersMutex);
    m_handlers = std::move(handlers);
}

void NetworkAd::load(const AdRequest& request) {
    // An advert of a network that has been replaced (a test's reset) does nothing.
    if (m_destroyed || held().get() != m_network) return;
    // shared_from_this() needs an advert owned by a shared_ptr, which is how createAd() makes it.
    m_network->load(shared_from_this(), request);
}

void NetworkAd::show() {
    if (m_destroyed || held().get() != m_network) return;
    m_network->show(shared_from_this());
}

void NetworkAd::destroy() {
    // The flag goes up before the handlers are cleared: queued events test it when they run and
    // drop out.
    m_destroyed = true;
    m_loaded = false;
    std::lock_guard lock(m_handlersMutex);
    m_handlers = {};
}

// --- AdShowSession ----------------------------------------------------------

void AdShowSession::earnReward() {
    // A reward after close() is ignored, so the screen must report the reward first.
    if (m_closed || m_rewarded || m_format != AdFormat::Rewarded) return;
    m_rewarded = true;
    if (auto ad = m_ad.lock())
        ad->m_network->deliver(
            [ad] {
                std::function<void(double, const std::string&)> h;
                {
                    // The handler is copied under the lock and called after it is released. The
                    // mutex is not recursive, so a handler that calls setHandlers() or destroy()
                    // on its own advert would otherwise deadlock.
                    std::lock_guard lock(ad->m_handlersMutex);
                    h = ad->m_handlers.rewarded;
                }
                if (h) h(1.0, "Reward");
            },
            ad);
}

void AdShowSession::close() {
    if (m_closed) return;
    m_closed = true;
    if (auto ad = m_ad.lock())
        ad->m_network->deliver(
            [ad] {
                std::function<void()> h;
                {
                    std::lock_guard lock(ad->m_handlersMutex);
                    h = ad->m_handlers.closed;
                }
                if (h) h();
            },
            ad);
}

// --- AdNetwork --------------------------------------------------------------

AdNetwork::AdNetwork() = default;

AdNetwork::~AdNetwork() {
    {
        // Set under the mutex so that the worker cannot miss the stop between testing its
        // condition and going to sleep. Callbacks still in m_pending are dropped without running.
        std::lock_guard lock(m_workMutex);
        m_stop = true;
    }
    m_workCv.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

double AdNetwork::now() const { return Time::realtimeSinceStartup(); }

// Takes m_mutex, so it must not be called with that mutex held. A negative delay counts as 0, and
// the sequence number keeps callbacks with equal due times in the order they were queued.
void AdNetwork::schedule(double delay, std::function<void()> run) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back({now() + std::max(0.0, delay), ++m_seq, std::move(run)});
}

void AdNetwork::deliver(std::function<void()> run, std::weak_ptr<NetworkAd> ad) {
    schedule(0, [run = std::move(run), ad = std::move(ad)] {
        auto a = ad.lock();
        // Tested when the event runs, so an advert destroyed after the event was queued still gets
        // nothing.
        if (!a || a->m_destroyed) return;
        run();
    });
}

void AdNetwork::initialize(std::function<void(const std::vector<AdapterStatus>&)> completion) {
    // The adapter state is read now; a later setAdaptersReady() does not change this report.
    std::vector<AdapterStatus> statuses = {
        {NetworkAd::kAdapterClassName, m_adaptersReady ? 1 : 0, "Simulated advert network"}};
    schedule(0, [completion = std::move(completion), statuses] {
        if (completion) completion(statuses);
    });
}

void AdNetwork::startConsent(const std::string& mediationId, std::optional<int> presetState,
                             std::function<void(const std::string&)> completed) {
    {
        std::lock_guard lock(m_mutex);
        m_mediationId = mediationId;
    }
    auto finish = [this, completed](int state) {
        // The state is stored before the callback is queued, so consentState() already gives the
        // answer when `completed` runs.
        m_consent = state;
        schedule(0, [completed] {
            if (completed) completed("");
        });
    };
    // A preset state wins over the stored answer and is not written to the file: preset 2 with a
    // stored 1 gives 2, and the file still says 1.
    if (presetState) return finish(*presetState);
    if (auto stored = storedConsent()) return finish(*stored);
    if (!m_presenter) return finish(0);
    // The answer may come after this network has been replaced (a test's reset): it then goes nowhere.
    AdNetwork* self = this;
    m_presenter->askConsent([self, finish](int state) {
        if (held().get() != self) return;
        self->storeConsent(state);
        finish(state);
    });
}

std::optional<int> AdNetwork::storedConsent() const {
    auto text = Files::read(DataFolder::path() / kConsentFile, 4096);
    if (!text) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // counts as no answer.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("state") || !j["state"].is_number_integer()) return std::nullopt;
    int state = j["state"].get<int>();
    // Only a real answer is accepted; a stored 0 or 3 leads to the presenter being asked again.
    if (state != 1 && state != 2) return std::nullopt;
    return state;
}

void AdNetwork::storeConsent(int state) {
    nlohmann::json j;
    j["state"] = state;
    if (!Files::writeAtomic(DataFolder::path() / kConsentFile, j.dump(), false))
        Log::warning("ads: the consent answer could not be stored");
}

std::shared_ptr<NetworkAd> AdNetwork::createAd(AdFormat format, const std::string& unitId) {
    return std::make_shared<NetworkAd>(*this, format, unitId);
}

void AdNetwork::load(const std::shared_ptr<NetworkAd>& ad, const AdRequest& request) {
    // scriptFor() locks m_mutex itself, so it has to be called before the block below.
    AdScript script = scriptFor(ad->unitId());
    bool filled;
    {
        std::lock_guard lock(m_mutex);
        m_loads.push_back({ad->unitId(), ad->format(), request});
        std::uniform_real_distribution<double> d(0.0, 1.0);
        // The draw lies in [0, 1), so a fill rate of 1 always fills and 0 never does. A FailToLoad
        // script stops before the draw and leaves the random sequence where it was.
        filled = script.outcome != AdScript::Outcome::FailToLoad && d(m_random) < script.fillRate;
    }
    // The connection and the fill are both settled when the load starts; going offline during the
    // latency does not change the answer.
    const bool online = Reachability::status() != NetworkReachability::NotReachable;
    // A reload makes an advert that was ready unavailable until the new answer arrives.
    ad->m_loaded = false;
    ad->m_loading = true;
    // The queued answer does not keep the advert alive: if its owner lets go first, no event
    // comes.
    std::weak_ptr<NetworkAd> weak = ad;
    schedule(script.loadSeconds, [weak, online, filled] {
        auto a = weak.lock();
        if (!a || a->m_destroyed) return;
        a->m_loading = false;
        NetworkAd::Handlers h;
        {
            std::lock_guard lock(a->m_handlersMutex);
            h = a->m_handlers;
        }
        if (online && filled) {
            // Set before the handler runs, so that isLoaded() is already true inside it.
            a->m_loaded = true;
            if (h.loaded) h.loaded();
        } else if (h.failedToLoad) {
            // Being offline takes precedence over the script, so even a load that would have
            // filled reports a network error.
            h.failedToLoad(online ? "No fill" : "Network error");
        }
    });
}

void AdNetwork::show(const std::shared_ptr<NetworkAd>& ad) {
    AdScript script = scriptFor(ad->unitId());
    {
        std::lock_guard lock(m_mutex);
        m_shows.push_back(ad->unitId());
    }
    auto failToShow = [this, &ad](std::string error) {
        deliver(
            [ad, error] {
                std::function<void(const std::string&)> h;
                {
                    std::lock_guard lock(ad->m_handlersMutex);
                    h = ad->m_handlers.failedToShow;
                }
                if (h) h(error);
            },
            ad);
    };
    // Also catches a second show() without a new load, since the first one cleared m_loaded.
    if (!ad->isLoaded()) return failToShow("The advert is not ready");
    // A shown advert is used up, whatever comes of the show.
    ad->m_loaded = false;
    if (script.outcome == AdScript::Outcome::FailToShow) return failToShow("The advert could not be shown");

    AdValue value{script.valueMicros, script.currencyCode, "Precise"};
    // Queued before the session is presented or the scripted close is added, so opening and paid
    // come before the reward and the close.
    deliver(
        [ad, value] {
            NetworkAd::Handlers h;
            {
                std::lock_guard lock(ad->m_handlersMutex);
                h = ad->m_handlers;
            }
            if (h.opening) h.opening();
            if (h.paid) h.paid(value);
        },
        ad);

    auto session = std::make_shared<AdShowSession>(ad, ad->format(), ad->unitId(),
                                                   ad->format() == AdFormat::Rewarded ? script.showSeconds : 3.0);
    if (m_presenter) {
        m_presenter->present(session);
        return;
    }
    // Without a screen the script plays the player: a rewarded advert is
    // watched to the end or skipped halfway.
    const bool rewarded = script.outcome == AdScript::Outcome::Rewarded;
    // The close is pushed directly because schedule() would lock m_mutex a second time.
    std::lock_guard lock(m_mutex);
    // With showSeconds at 5, a rewarded advert closes after 5 s when watched and 2.5 s when
    // skipped; an interstitial closes after 5 s either way.
    const double closeAt =
        rewarded || ad->format() == AdFormat::Interstitial ? script.showSeconds : script.showSeconds / 2;
    m_pending.push_back({now() + closeAt, ++m_seq, [session, rewarded] {
                             // Runs on the network's thread: the events themselves.
                             auto a = session->m_ad.lock();
                             if (!a || a->m_destroyed) return;
                             NetworkAd::Handlers h;
                             {
                                 std::lock_guard l(a->m_handlersMutex);
                                 h = a->m_handlers;
                             }
                             // One event carries both calls, so the reward precedes the close. The
                             // format test matters because the default outcome is Rewarded, for
                             // interstitials too.
                             if (rewarded && a->format() == AdFormat::Rewarded && h.rewarded) h.rewarded(1.0, "Reward");
                             if (h.closed) h.closed();
                         }});
}

// Must not run on the worker thread, which would then wait for itself. The due callbacks leave
// m_pending before they run, so a handler may queue more; those wait for a later poll.
void AdNetwork::poll() {
    std::vector<Pending> due;
    {
        std::lock_guard lock(m_mutex);
        const double t = now();
        // Entries not yet due stay at the front, and the due ones are moved off the tail.
        auto split =
            std::stable_partition(m_pending.begin(), m_pending.end(), [t](const Pending& p) { return p.due > t; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(m_pending.end()));
        m_pending.erase(split, m_pending.end());
    }
    if (due.empty()) return;
    // Earliest due first, then queue order: an entry due at 1.5 with sequence 9 runs before one
    // due at 2.0 with sequence 7.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // The thread starts with the first due batch; a network that never has one needs no thread.
    if (!m_worker.joinable()) m_worker = std::thread([this] { workerLoop(); });
    std::unique_lock lock(m_workMutex);
    for (auto& p : due) m_batch.push_back(std::move(p.run));
    // Cleared under the lock before the wait, or the true left by the previous batch would end the
    // wait at once.
    m_batchDone = false;
    m_workCv.notify_all();
    m_workCv.wait(lock, [this] { return m_batchDone; });
}

void AdNetwork::workerLoop() {
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock lock(m_workMutex);
            m_workCv.wait(lock, [this] { return m_stop || !m_batch.empty(); });
            // A batch already handed over is run before the thread stops.
            if (m_batch.empty() && m_stop) return;
            batch.swap(m_batch);
        }
        for (auto& run : batch) {
            // An exception leaving the thread would end the process. Caught here, it costs only
            // its own callback, and the batch still reports done so that poll() returns.
            try {
                run();
            } catch (...) {
                Log::exception(std::current_exception());
            }
        }
        {
            std::lock_guard lock(m_workMutex);
            m_batchDone = true;
        }
        // The worker and poll() share one condition variable, each with its own condition.
        m_workCv.notify_all();
    }
}

void AdNetwork::setScript(AdScript script) {
    std::lock_guard lock(m_mutex);
    m_defaultScript = std::move(script);
}

void AdNetwork::setScript(const std::string& unitId, AdScript script) {
    std::lock_guard lock(m_mutex);
    m_scripts[unitId] = std::move(script);
}

AdScript AdNetwork::scriptFor(const std::string& unitId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_scripts.find(unitId);
    // A unit's own script replaces the default as a whole; the two are not merged.
    return it != m_scripts.end() ? it->second : m_defaultScript;
}

// The same seed and the same order of loads repeat the same fills.
void AdNetwork::setSeed(uint32_t seed) {
    std::lock_guard lock(m_mutex);
    m_random.seed(seed);
}

void AdNetwork::setPresenter(std::shared_ptr<AdPresenter> presenter) { m_presenter = std::move(presenter); }

std::vector<AdNetwork::LoadRecord> AdNetwork::loads() const {
    std::lock_guard lock(m_mutex);
    return m_loads;
}

std::vector<std::string> AdNetwork::shows() const {
    std::lock_guard lock(m_mutex);
    return m_shows;
}

std::string AdNetwork::mediationId() const {
    std::lock_guard lock(m_mutex);
    return m_mediationId;
}

// Callbacks that poll() has already taken out are not counted.
size_t AdNetwork::pendingEvents() const {
    std::lock_guard lock(m_mutex);
    return m_pending.size();
}

// Creates the network on first use. After reset() the next call gives one with default scripts, no
// presenter and the initial random seed.
AdNetwork& AdNetwork::current() {
    if (!held()) held() = std::make_unique<AdNetwork>();
    return *held();
}

void AdNetwork::reset() { held().reset(); }

void AdNetwork::pollCurrent() {
    // Polling does not create a network.
    if (held()) held()->poll();
}

WM_HARNESS_RESET(AdNetwork, [] { AdNetwork::reset(); });

}  // namespace engine::platform
