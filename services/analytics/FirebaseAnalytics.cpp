/*
 * Passes the game's events and user properties to the platform's analytics service and mirrors
 * them on taps for listeners. A logEvent() call goes through announce(), which tells the
 * listeners, then send(), which reaches the service only once g_initialized is set; the property
 * setters follow the same order after turning a number into a band label. initialize() sets that
 * flag from the service's dependency check, initializeFirebase() sets it directly.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include <atomic>

#include "engine/testing/ResetRegistry.h"
#include "framework/core/console/Console.h"
#include "services/analytics/AnalyticsKeys.h"

namespace {
using engine::platform::AnalyticsService;

// Written once by the check's thread and read by the main thread and the
// advert network's thread.
std::atomic<bool> g_initialized{false};
std::atomic<bool> g_app{false};  // the service reported everything it needs available
std::atomic<bool> g_collection{false};
constexpr const char* kUserId = "Wavemoor Games";

void send(const std::string& name, std::vector<FirebaseAnalytics::Parameter> parameters) {
    if (!g_initialized.load()) return;
    AnalyticsService::current()->logEvent(name, std::move(parameters));
}

void announce(const std::string& name, const std::string& parameterName, const std::string& value,
              std::vector<FirebaseAnalytics::Parameter> parameters = {}) {
    // The event is built only when someone listens, which spares the copies otherwise.
    if (FirebaseAnalytics::logged().listened())
        FirebaseAnalytics::logged()({name, parameterName, value, std::move(parameters)});
}
}  // namespace

void FirebaseAnalytics::initialize(std::function<void()> callback) {
    TLib::Console::trace("Firebase initialize");
    AnalyticsService::current()->checkDependencies(
        [callback = std::move(callback)](AnalyticsService::DependencyStatus status) {
            // A failed check is only logged: g_initialized is set below in either case, so later
            // events are still handed to the service.
            if (status != AnalyticsService::DependencyStatus::Available)
                TLib::Console::error("Could not resolve all Firebase dependencies: {0}",
                                     AnalyticsService::statusName(status));
            else g_app = true;
            // Set before the callback runs, so events logged from inside the callback already pass
            // send().
            g_initialized = true;
            if (callback) callback();
        });
}

bool FirebaseAnalytics::initialized() { return g_initialized.load(); }

void FirebaseAnalytics::initializeFirebase() {
    g_collection = true;
    // These two properties go straight to the service, past the g_initialized gate and without an
    // announcement on propertySet().
    AnalyticsService::current()->setUserProperty("sign_up_method", "Google");
    AnalyticsService::current()->setUserProperty("user_id", kUserId);
    g_initialized = true;
}

engine::Tap<FirebaseAnalytics::Event>& FirebaseAnalytics::logged() {
    // A function-local static is built on first use, so a listener can attach even while other
    // static objects are still being set up.
    static engine::Tap<Event> tap;
    return tap;
}

engine::Tap<FirebaseAnalytics::UserProperty>& FirebaseAnalytics::propertySet() {
    static engine::Tap<UserProperty> tap;
    return tap;
}

void FirebaseAnalytics::logEvent(const std::string& name) {
    announce(name, "", "");
    send(name, {});
}

void FirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    announce(name, parameterName, parameterValue);
    send(name, {{parameterName, parameterValue}});
}

void FirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName, double parameterValue) {
    // std::to_string writes six decimals, so listeners see 1.5 as "1.500000" while the service
    // gets the double itself.
    announce(name, parameterName, std::to_string(parameterValue));
    send(name, {{parameterName, parameterValue}});
}

void FirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue) {
    announce(name, parameterName, std::to_string(parameterValue));
    send(name, {{parameterName, parameterValue}});
}

// Without this overload an int argument would be ambiguous, since its conversions to double and to
// int64_t rank equally. It only forwards, so the event is announced once, by the int64_t form.
void FirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    logEvent(name, parameterName, static_cast<int64_t>(parameterValue));
}

void FirebaseAnalytics::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    announce(name, "", "", parameters);
    send(name, parameters);
}

// Walks the bands in ascending order and takes the first whose upper limit is not below the level:
// 7 passes 6 and stops at 8, giving "7 ~ 8". The table must therefore stay sorted.
std::string FirebaseAnalytics::levelLabel(int level) {
    using P = eAnalyticsUserProperty;
    struct Band {
        int high;
        const char* label;
    };
    // The {1, nullptr} entry catches 1, 0 and negative levels, which would otherwise land in the
    // band of Level_2.
    static constexpr Band bands[] = {{1, nullptr},      {2, P::Level_2},   {3, P::Level_3},   {4, P::Level_4},
                                     {5, P::Level_5},   {6, P::Level_6},   {8, P::Level_8},   {10, P::Level_10},
                                     {15, P::Level_15}, {20, P::Level_20}, {30, P::Level_30}, {40, P::Level_40},
                                     {50, P::Level_50}, {60, P::Level_60}};
    for (const Band& b : bands)
        if (level <= b.high) return b.label ? b.label : "";
    return "";
}

void FirebaseAnalytics::setUserPropertyLevel(const std::string& name, int level) {
    const std::string label = levelLabel(level);
    // An empty label means no band fits, so levels such as 1 or 61 are neither announced nor sent.
    if (label.empty()) return;
    if (propertySet().listened()) propertySet()({name, label});
    if (g_initialized.load()) AnalyticsService::current()->setUserProperty(name, label);
}

// Same first-match search as levelLabel(), but every amount gets a label: 5000 gives "1001 ~
// 5000", 200001 falls through to "200001 ~", and a negative amount lands in "0 ~ 1000".
std::string FirebaseAnalytics::runeLabel(int64_t value) {
    using P = eAnalyticsUserProperty;
    struct Band {
        int64_t high;
        const char* label;
    };
    static constexpr Band bands[] = {{1000, P::Rune_1000},     {5000, P::Rune_5000},    {10000, P::Rune_10000},
                                     {30000, P::Rune_30000},   {50000, P::Rune_50000},  {70000, P::Rune_70000},
                                     {100000, P::Rune_100000}, {200000, P::Rune_200000}};
    for (const Band& b : bands)
        if (value <= b.high) return b.label;
    return P::Rune_200000Plus;
}

void FirebaseAnalytics::setUserPropertyRune(int64_t value) {
    const std::string label = runeLabel(value);
    if (propertySet().listened()) propertySet()({eAnalyticsUserPropertyName::UserRune, label});
    if (g_initialized.load()) AnalyticsService::current()->setUserProperty(eAnalyticsUserPropertyName::UserRune, label);
}

// A fresh process has not started analytics.
WM_HARNESS_RESET(FirebaseAnalytics, [] {
    g_initialized = false;
    g_app = false;
    g_collection = false;
});
