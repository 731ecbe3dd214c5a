// Plays the progression greedily over the shipped tables: fish are caught at
// a steady rate, sold, and gear is upgraded as soon as it is affordable. The
// level curve must be reachable and no altar level may stall for hours.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/scene/Resources.h"
#include "engine/json/Schema.h"
#include "engine/testing/Harness.h"

using engine::json::Json;

namespace {
Json table(const std::string& name) {
    auto asset = engine::Resources::loadText("Table/" + name + "Table");
    if (!asset) return Json::array();
    auto j = engine::json::parse(asset->text, nullptr);
    return j ? *j : Json::array();
}

using Inventory = std::map<int, double>;

struct Gear {
    std::vector<Json> levels;  // in level order
    size_t current = 0;
    // Buys the next level when the altar level allows it and the cost is in the inventory.
    bool tryUpgrade(int altarLevel, Inventory& inv) {
        if (current + 1 >= levels.size()) return false;
        if (levels[current + 1].value("userLevel", 0) > altarLevel) return false;
        auto ids = levels[current].value("needItemLinkIds", Json::array());
        auto counts = levels[current].value("needItemCounts", Json::array());
        for (size_t i = 0; i < ids.size(); ++i)
            if (inv[ids[i].get<int>()] < counts[i].get<double>()) return false;
        for (size_t i = 0; i < ids.size(); ++i) inv[ids[i].get<int>()] -= counts[i].get<double>();
        ++current;
        return true;
    }
};

Gear gear(const std::string& name) {
    Gear g;
    for (auto& r : table(name)) g.levels.push_back(r);
    std::sort(g.levels.begin(), g.levels.end(),
              [](const Json& a, const Json& b) { return a.value("level", 0) < b.value("level", 0); });
    return g;
}

struct Result {
    int reachedLevel = 1;
    double totalHours = 0;
    std::map<int, double> hoursAtLevel;
};

// A catch takes `secondsPerCatch`; the player takes the five most rewarding
// fish the rod can land on the open seas in turn; a fish of grade g costs 1 + 0.5 (g - 1)
// catches, for the bait chain a big fish needs; 70 % of the catches are sold,
// the rest go to baits and aquariums. Materials come from pick-ups and chests
// on the newest open sea m: wood 12 + 3 (m - 1), steel 6 + 3 (m - 1) and
// nails 4 (m - 1) an hour (the rates the content was laid out for).
Result simulate(double secondsPerCatch) {
    Json fish = table("Fish"), maps = table("Map"), altar = table("Altar"), items = table("TotalItem");
    std::map<int, int> needExp;
    for (auto& a : altar) needExp[a.value("level", 0)] = a.value("needExp", 0);
    const int maxLevel = needExp.empty() ? 1 : needExp.rbegin()->first;
    Inventory inv;
    for (auto& i : items) inv[i.value("id", 0)] = i.value("defaultCount", 0);
    Gear rod = gear("Rod"), reel = gear("Reel"), line = gear("FishingLine");
    std::set<int> openMaps = {1};
    Result r;
    int level = 1;
    long long exp = 0;
    size_t catches = 0;
    double seconds = 0, levelStart = 0;
    while (level < maxLevel && seconds < 400 * 3600) {
        float power = rod.levels[rod.current].value("power", 0.0f);
        // The player goes after the five most rewarding fish the rod can land, in turn.
        std::vector<std::pair<double, const Json*>> catchable;
        for (auto& f : fish) {
            if (!f.value("active", true) || f.value("power", 0.0f) > power) continue;
            bool inOpenSea = false;
            for (auto& m : f.value("habitatMapIds", Json::array())) inOpenSea |= openMaps.count(m.get<int>()) > 0;
            if (!inOpenSea) continue;
            double cycles = 1 + 0.5 * (f.value("fishGradeType", 1) - 1);
            catchable.push_back({(f.value("price", 0) * 0.7 + f.value("exp", 0)) / cycles, &f});
        }
        if (catchable.empty()) break;
        std::sort(catchable.begin(), catchable.end(), [](auto& a, auto& b) { return a.first > b.first; });
        const Json* best = catchable[catches++ % std::min<size_t>(5, catchable.size())].second;
        double dt = secondsPerCatch * (1 + 0.5 * (best->value("fishGradeType", 1) - 1));
        seconds += dt;
        exp += best->value("exp", 0);
        inv[1] += best->value("price", 0) * 0.7;
        int sea = *openMaps.rbegin();
        inv[1001] += (12 + 3 * (sea - 1)) * dt / 3600;
        inv[1002] += (6 + 3 * (sea - 1)) * dt / 3600;
        inv[1003] += 4 * (sea - 1) * dt / 3600;
        // Catching a sea's key fish opens the next sea.
        for (auto& m : maps)
            if (m.value("openConditionFishId", 0) == best->value("id", 0)) openMaps.insert(m.value("id", 0));
        for (bool bought = true; bought;)
            bought = rod.tryUpgrade(level, inv) | line.tryUpgrade(level, inv) | reel.tryUpgrade(level, inv);
        while (level < maxLevel && exp >= needExp[level]) {
            exp -= needExp[level];
            r.hoursAtLevel[level] = (seconds - levelStart) / 3600;
            levelStart = seconds;
            ++level;
        }
    }
    r.reachedLevel = level;
    r.totalHours = seconds / 3600;
    return r;
}

std::string describe(const Result& r) {
    std::ostringstream s;
    s << "reached level " << r.reachedLevel << " after " << r.totalHours << " h;";
    for (auto& [l, h] : r.hoursAtLevel) s << " " << l << ":" << h;
    return s.str();
}
}  // namespace

TEST(EconomySimulation, GreedyPlayReachesTheTopLevelWithoutLongStalls) {
    engine::testing::Harness h;
    Json altar = table("Altar");
    int maxLevel = 0;
    for (auto& a : altar) maxLevel = std::max(maxLevel, a.value("level", 0));
    ASSERT_GE(maxLevel, 40) << "the content has about 50 altar levels";
    for (double secondsPerCatch : {36.0, 60.0}) {  // 100 and 60 catches an hour
        SCOPED_TRACE(secondsPerCatch);
        Result r = simulate(secondsPerCatch);
        double longestLevel = 0;
        for (auto& [l, hours] : r.hoursAtLevel) longestLevel = std::max(longestLevel, hours);
        std::cout << "[economy] " << 3600 / secondsPerCatch << " catches an hour: level " << r.reachedLevel << " after "
                  << r.totalHours << " h, longest level " << longestLevel << " h\n";
        EXPECT_EQ(r.reachedLevel, maxLevel) << describe(r);
        double longest = 0;
        for (auto& [l, hours] : r.hoursAtLevel) longest = std::max(longest, hours);
        EXPECT_LT(longest, secondsPerCatch < 40 ? 3.0 : 5.0) << describe(r);
        EXPECT_GT(r.totalHours, 10.0) << "a few weeks of play, not an afternoon: " << describe(r);
    }
}
