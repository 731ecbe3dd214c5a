#include "services/analytics/FirebaseAnalytics.h"

engine::Tap<FirebaseAnalytics::Event>& FirebaseAnalytics::logged() {
    static engine::Tap<Event> tap;
    return tap;
}

engine::Tap<FirebaseAnalytics::UserProperty>& FirebaseAnalytics::propertySet() {
    static engine::Tap<UserProperty> tap;
    return tap;
}

void FirebaseAnalytics::logEvent(const std::string& name) {
    if (logged().listened()) logged()({name, {}, {}});
}

void FirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    if (logged().listened()) logged()({name, parameterName, parameterValue});
}

std::string FirebaseAnalytics::levelLabel(int level) {
    if (level >= 2 && level <= 6) return std::to_string(level) + " ~ " + std::to_string(level);
    struct Band {
        int low, high;
    };
    static constexpr Band bands[] = {{7, 8}, {9, 10}, {11, 15}, {16, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}};
    for (const Band& b : bands)
        if (level >= b.low && level <= b.high) return std::to_string(b.low) + " ~ " + std::to_string(b.high);
    return "";
}

void FirebaseAnalytics::setUserPropertyLevel(const std::string& name, int level) {
    const std::string label = levelLabel(level);
    if (label.empty()) return;
    propertySet()({name, label});
}

std::string FirebaseAnalytics::runeLabel(int64_t value) {
    struct Band {
        int64_t high;
        const char* label;
    };
    static constexpr Band bands[] = {{1000, "0 ~ 1000"},          {5000, "1001 ~ 5000"},
                                     {10000, "5001 ~ 10000"},     {30000, "10001 ~ 30000"},
                                     {50000, "30001 ~ 50000"},    {70000, "50001 ~ 70000"},
                                     {100000, "70001 ~ 100000"},  {200000, "100001 ~ 200000"}};
    for (const Band& b : bands)
        if (value <= b.high) return b.label;
    return "200001 ~";
}

void FirebaseAnalytics::setUserPropertyRune(int64_t value) {
    if (propertySet().listened()) propertySet()({"User_Gold", runeLabel(value)});
}
