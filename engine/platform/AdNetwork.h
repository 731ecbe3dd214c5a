#pragma once
// The advert network: a simulator standing in for a phone's advert SDK and
// its mediation layer's consent step. No advert network exists here.
//
// Like a phone SDK it answers on its own thread: the main thread polls it
// once a frame (platform-events phase), the events that are due then are
// handed to the network's worker thread, which runs the handlers, and the
// poll returns once they have run. Handlers must therefore only set flags or
// post work to the main thread. Due times count real time
// (Time::realtimeSinceStartup), so adverts run on while game time is stopped.
//
// What a load and a show do is scripted: fill rate, load latency, how long a
// shown advert runs and its outcome (rewarded, skipped, failed to show,
// failed to load). Offline, every load fails. With a presenter installed (the
// game's advert screen in the window), a shown advert stays up until the
// player closes it; without one the script closes it.
//
// Consent states: 0 unknown, 1 personalised, 2 non-personalised.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::platform {

enum class AdFormat { Interstitial, Rewarded };

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    // The value of an extra key, "" when absent.
    std::string extra(const std::string& key) const;
};

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    std::string precision;  // "Unknown", "Estimated", "PublisherProvided", "Precise"
};

struct AdScript {
    enum class Outcome { Rewarded, Skipped, FailToShow, FailToLoad };
    Outcome outcome = Outcome::Rewarded;
    double fillRate = 1.0;  // the chance that a load fills
    double loadSeconds = 0.5;  // from the load to its answer
    double showSeconds = 5.0;  // from the show to the close, without a presenter
    int64_t valueMicros = 2500;
    std::string currencyCode = "USD";
};

class AdNetwork;

// One advert object of the network, for one unit id. Events arrive on the
// network's thread; nothing arrives after destroy().
class NetworkAd : public std::enable_shared_from_this<NetworkAd> {
public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const std::string& error)> failedToShow;
        std::function<void()> closed;
        std::function<void(double amount, const std::string& type)> rewarded;
        std::function<void(const AdValue& value)> paid;
    };

    NetworkAd(AdNetwork& network, AdFormat format, std::string unitId);

    AdFormat format() const { return m_format; }
    const std::string& unitId() const { return m_unitId; }
    // Before load(); replaces the handlers.
    void setHandlers(Handlers handlers);
    void load(const AdRequest& request);
    bool isLoaded() const { return m_loaded.load(); }
    void show();
    void destroy();
    // The class name of the mediation adapter that filled the advert.
    static constexpr const char* kAdapterClassName = "WavemoorSimulatedAdapter";

private:
    friend class AdNetwork;
    friend class AdShowSession;
    AdNetwork* m_network;
    AdFormat m_format;
    std::string m_unitId;
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_loading{false};
    std::atomic<bool> m_destroyed{false};
    std::mutex m_handlersMutex;
    Handlers m_handlers;
};

// A shown advert's screen reports through this (main thread).
class AdShowSession {
public:
    AdShowSession(std::weak_ptr<NetworkAd> ad, AdFormat format, std::string unitId, double countdownSeconds)
        : m_ad(std::move(ad)), m_format(format), m_unitId(std::move(unitId)), m_countdown(countdownSeconds) {}
    AdFormat format() const { return m_format; }
    const std::string& unitId() const { return m_unitId; }
    // How long the screen counts down: until the reward for a rewarded
    // advert, until the close button for an interstitial.
    double countdownSeconds() const { return m_countdown; }
    // The player watched a rewarded advert long enough (once).
    void earnReward();
    // The player closed the advert (once); later calls do nothing.
    void close();
    bool isClosed() const { return m_closed; }
    bool isRewarded() const { return m_rewarded; }

private:
    friend class AdNetwork;
    std::weak_ptr<NetworkAd> m_ad;
    AdFormat m_format;
    std::string m_unitId;
    double m_countdown;
    bool m_closed = false;
    bool m_rewarded = false;
};

// What the window shows for the network: the advert screen and the consent dialog.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void present(std::shared_ptr<AdShowSession> session) = 0;
    // Asks the player; answer(1) personalised, answer(2) not.
    virtual void askConsent(std::function<void(int state)> answer) = 0;
};

class AdNetwork {
public:
    struct AdapterStatus {
        std::string name;
        int state = 0;  // 0 not ready, 1 ready
        std::string description;
    };
    struct LoadRecord {
        std::string unitId;
        AdFormat format;
        AdRequest request;
    };

    static constexpr const char* kConsentFile = "ads_consent.json";

    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The SDK's start-up; the adapters' states are reported on the network's thread.
    void initialize(std::function<void(const std::vector<AdapterStatus>&)> completion);
    void setPauseAppOnFullScreen(bool pause) { m_pauseOnFullScreen = pause; }

    // The mediation layer's consent step. With a preset state it completes
    // with that state and asks nothing; otherwise the player's stored answer
    // is used, or the presenter asks (the answer is stored in the data
    // folder); with neither, the state stays unknown. `completed` runs on the
    // network's thread.
    void startConsent(const std::string& mediationId, std::optional<int> presetState,
                      std::function<void(const std::string& text)> completed);
    int consentState() const { return m_consent.load(); }

    std::shared_ptr<NetworkAd> createAd(AdFormat format, const std::string& unitId);

    // Main thread, once a frame: hands the due events to the network's thread
    // and returns once their handlers have run.
    void poll();

    // Scripts: one for every unit, or one for a unit id.
    void setScript(AdScript script);
    void setScript(const std::string& unitId, AdScript script);
    AdScript scriptFor(const std::string& unitId) const;
    void setAdaptersReady(bool ready) { m_adaptersReady = ready; }
    void setSeed(uint32_t seed);
    void setPresenter(std::shared_ptr<AdPresenter> presenter);
    const std::shared_ptr<AdPresenter>& presenter() const { return m_presenter; }

    // Records, for tests.
    std::vector<LoadRecord> loads() const;
    std::vector<std::string> shows() const;
    std::string mediationId() const;
    size_t pendingEvents() const;

    static AdNetwork& current();
    // A fresh network (the old one's thread is joined; its ads get no more events).
    static void reset();
    static void pollCurrent();

private:
    friend class NetworkAd;
    friend class AdShowSession;
    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> run;  // on the network's thread
    };
    double now() const;
    void schedule(double delay, std::function<void()> run);
    void deliver(std::function<void()> run, std::weak_ptr<NetworkAd> ad);
    void workerLoop();
    void load(const std::shared_ptr<NetworkAd>& ad, const AdRequest& request);
    void show(const std::shared_ptr<NetworkAd>& ad);
    void storeConsent(int state);
    std::optional<int> storedConsent() const;

    mutable std::mutex m_mutex;
    std::vector<Pending> m_pending;
    uint64_t m_seq = 0;
    AdScript m_defaultScript;
    std::map<std::string, AdScript> m_scripts;
    std::mt19937 m_random{1};
    std::vector<LoadRecord> m_loads;
    std::vector<std::string> m_shows;
    std::string m_mediationId;
    std::shared_ptr<AdPresenter> m_presenter;
    std::atomic<int> m_consent{0};
    bool m_adaptersReady = true;
    bool m_pauseOnFullScreen = false;

    // The worker and its hand-over.
    std::mutex m_workMutex;
    std::condition_variable m_workCv;
    std::deque<std::function<void()>> m_batch;
    bool m_batchDone = true;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace engine::platform
