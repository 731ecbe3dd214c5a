#pragma once
// The game's analytics wrapper. No analytics service is linked yet: the
// calls are kept as a record (events in order, user properties by name),
// which tests read.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FirebaseAnalytics {
public:
    struct Event {
        std::string name;
        std::string parameterName;   // empty for an event that carries only its name
        std::string parameterValue;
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

    static const std::vector<Event>& events();
    // Every value set for a property, oldest first.
    static const std::map<std::string, std::vector<std::string>>& userProperties();
    static void clearRecord();
};
