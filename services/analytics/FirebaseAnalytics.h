#pragma once
// The game's analytics wrapper. No analytics service is linked yet: the
// calls are only announced on its taps (events, and user properties as they
// are set).
#include <cstdint>
#include <string>

#include "engine/core/Tap.h"

class FirebaseAnalytics {
public:
    struct Event {
        std::string name;
        std::string parameterName;   // empty for an event that carries only its name
        std::string parameterValue;
    };
    struct UserProperty {
        std::string name;
        std::string value;
    };

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    // Sets the user property to the band label of the level; nothing above 60.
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
