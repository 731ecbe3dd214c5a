#pragma once
// What the game announced on its taps while this lives: badges re-evaluated,
// analytics events and user properties, counting-text runs.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/TapRecord.h"
#include "game/ui/base/TextCounterManager.h"
#include "game/ui/base/UIMarkerManager.h"
#include "services/analytics/FirebaseAnalytics.h"

class GameTaps {
public:
    engine::testing::TapRecord<eMarkerType> badges{UIMarkerManager::applied()};
    engine::testing::TapRecord<FirebaseAnalytics::Event> events{FirebaseAnalytics::logged()};
    engine::testing::TapRecord<FirebaseAnalytics::UserProperty> properties{FirebaseAnalytics::propertySet()};
    engine::testing::TapRecord<TextCounterManager::Run> counterRuns{TextCounterManager::ran()};

    void clear() {
        badges.clear();
        events.clear();
        properties.clear();
        counterRuns.clear();
    }

    size_t countBadges(eMarkerType type) const {
        return badges.countIf([type](eMarkerType t) { return t == type; });
    }

    // Every value set for each property, oldest first.
    std::map<std::string, std::vector<std::string>> userProperties() const {
        std::map<std::string, std::vector<std::string>> out;
        for (const auto& p : properties) out[p.name].push_back(p.value);
        return out;
    }
};
