/*
 * Keeps the badges in groups keyed by the name of their kind and passes a request to look again on
 * to one group. A badge is filed under the kind it reports when it is added and is looked up under
 * the kind it reports when it is removed, so a change of kind must remove it first and add it
 * afterwards. All callers share one static list of groups, which holds weakly checked references:
 * dead ones are skipped on reading and swept out on the next add or remove in their group.
 */
#include "game/ui/base/UIMarkerManager.h"

#include <algorithm>

#include "game/ui/base/UIMarker.h"

namespace {
// Indexed by the numeric value of eMarkerType, so the order here must follow the enum: value 1
// gives "Map".
const char* const kNames[] = {
    "Land",           "Map",           "Fishnet",           "FishingUpgradeAll", "EachFishingUpgrade",
    "FishFarmAll",    "FishFarmFeeds", "EachFishFarmFeed",  "QuestAll",          "MainQuest",
    "DailyQuest",     "FarmAll",       "FarmItems",         "FarmUpgrade",       "HouseAll",
    "HouseUpgrade",   "MarinaAll",     "MarinaBoats",       "MarinaUpgrade",     "ShopAll",
    "ShopCharacters", "EachFarmItem",  "EachShopCharacter", "EachMarinaBoat",    "EachBuildingUpgrade",
    "EachExchange",   "ExchangeAll"};
}  // namespace

// A value outside the table still gets a group of its own, named by its number: 27 gives "27".
std::string UIMarkerManager::groupName(eMarkerType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return std::to_string(i);
    return kNames[i];
}

std::vector<UIMarkerManager::Group>& UIMarkerManager::groups() {
    static std::vector<Group> g;
    return g;
}

void UIMarkerManager::addListener(UIMarker* marker) {
    if (!marker) return;
    const std::string name = groupName(marker->markerType());
    auto& all = groups();
    auto it = std::find_if(all.begin(), all.end(), [&](const Group& g) { return g.first == name; });
    if (it == all.end()) {
        all.emplace_back(name, std::vector<engine::Ref<UIMarker>>{});
        // Growing the vector can move its elements, so the iterator is taken again.
        it = all.end() - 1;
    }
    auto& list = it->second;
    std::erase_if(list, [](const engine::Ref<UIMarker>& r) { return !r; });
    // A badge added twice stays listed once and keeps its first place in the order.
    for (auto& r : list)
        if (r.get() == marker) return;
    list.emplace_back(marker);
}

void UIMarkerManager::removeListener(UIMarker* marker) {
    if (!marker) return;
    const std::string name = groupName(marker->markerType());
    for (auto& [key, list] : groups())
        if (key == name) std::erase_if(list, [&](const engine::Ref<UIMarker>& r) { return !r || r.get() == marker; });
}

void UIMarkerManager::apply(eMarkerType type) {
    if (applied().listened()) applied()(type);
    // The loop runs over the copy that group() returns, so a badge that adds or removes itself
    // while applying does not disturb the iteration.
    for (UIMarker* marker : group(type)) marker->apply();
}

std::vector<UIMarker*> UIMarkerManager::group(eMarkerType type) {
    const std::string name = groupName(type);
    std::vector<UIMarker*> out;
    for (auto& [key, list] : groups())
        if (key == name)
            for (auto& r : list)
                if (UIMarker* m = r.get()) out.push_back(m);
    return out;
}

void UIMarkerManager::Dispose() {
    int count = 0;
    for (auto& [key, list] : groups()) {
        // The list is moved out before any badge is disposed, because a disposal may lead back to
        // removeListener, which would erase from the list being walked.
        auto badges = std::move(list);
        list.clear();
        for (auto& r : badges)
            if (UIMarker* m = r.get()) {
                m->Dispose();
                ++count;
            }
    }
    disposed()(count);
}

engine::Tap<eMarkerType>& UIMarkerManager::applied() {
    static engine::Tap<eMarkerType> tap;
    return tap;
}

engine::Tap<int>& UIMarkerManager::disposed() {
    static engine::Tap<int> tap;
    return tap;
}
