#pragma once
// The game's only door to the analytics service (engine/platform's
// AnalyticsService). It starts the service once; every call before the
// service has answered its start-up check is dropped, not queued.
//
// The taps announce every call the game makes, sent or dropped, so tests of
// the senders need no started service; what reaches the service is the
// service's own record.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Tap.h"
#include "engine/platform/AnalyticsService.h"

class FirebaseAnalytics {
public:
    using Parameter = engine::platform::AnalyticsService::Parameter;

    struct Event {
        std::string name;
        std::string parameterName;  // empty for an event that carries only its name
        std::string parameterValue;  // numbers in decimal
        std::vector<Parameter> parameters;  // the array form's
    };
    struct UserProperty {
        std::string name;
        std::string value;
    };

    // The revenue event of a paid advert impression and its parameters, in order.
    static constexpr const char* kPaidAdImpression = "paid_ad_impression";
    static constexpr const char* kValueMicros = "valuemicros";
    static constexpr const char* kCurrency = "currency";
    static constexpr const char* kPrecision = "precision";
    static constexpr const char* kAdUnitId = "adunitid";
    static constexpr const char* kNetwork = "network";

    // Starts the service's start-up check and returns at once. The check
    // answers on a worker thread: analytics counts as started from then on,
    // whatever the outcome, and the callback runs there.
    static void initialize(std::function<void()> callback);
    static bool initialized();
    // Collection on, the sign-up method and the fixed user id; nothing in the game calls it.
    static void initializeFirebase();

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void logEvent(const std::string& name, const std::string& parameterName, double parameterValue);
    static void logEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);
    static void logEvent(const std::string& name, const std::string& parameterName, int parameterValue);
    static void logEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // Sets the user property to the band label of the level; nothing below 2 or above 60.
    static void setUserPropertyLevel(const std::string& name, int level);
    // Sets "User_Gold" to the band label of the amount.
    static void setUserPropertyRune(int64_t value);

    // The band label of a level ("2 ~ 2" ... "51 ~ 60"), "" when it has none.
    static std::string levelLabel(int level);
    static std::string runeLabel(int64_t value);

    // Every event logged, and every user property value set.
    static engine::Tap<Event>& logged();
    static engine::Tap<UserProperty>& propertySet();
};
