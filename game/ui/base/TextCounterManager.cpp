/*
 * Keeps the counting texts in lists keyed by class name, so that one call rolls or stops a whole
 * class of them. Texts come in through addListener and go out through removeListener, while
 * runGroup and stopGroup work on a fresh copy of the list made by group(). The groups and both
 * taps are function statics, shared by the whole program and built on first use.
 */
#include "game/ui/base/TextCounterManager.h"

#include <algorithm>

#include "game/ui/base/TextCounterListener.h"

std::vector<TextCounterManager::Group>& TextCounterManager::groups() {
    static std::vector<Group> g;
    return g;
}

void TextCounterManager::addListener(TextCounterListener* counter) {
    if (!counter) return;
    const std::string name = TLib::typeNameOf(*counter);
    auto& all = groups();
    auto it = std::find_if(all.begin(), all.end(), [&](const Group& g) { return g.first == name; });
    if (it == all.end()) {
        all.emplace_back(name, std::vector<engine::Ref<TextCounterListener>>{});
        // Adding a group may move the vector's storage, so the iterator is taken again from the
        // end.
        it = all.end() - 1;
    }
    std::erase_if(it->second, [](const engine::Ref<TextCounterListener>& r) { return !r; });
    // A text that registers twice stays listed once, so a run does not roll it twice.
    for (auto& r : it->second)
        if (r.get() == counter) return;
    it->second.emplace_back(counter);
}

void TextCounterManager::removeListener(TextCounterListener* counter) {
    if (!counter) return;
    for (auto& [key, list] : groups())
        std::erase_if(list, [&](const engine::Ref<TextCounterListener>& r) { return !r || r.get() == counter; });
}

std::vector<TextCounterListener*> TextCounterManager::group(const std::string& name) {
    std::vector<TextCounterListener*> out;
    for (auto& [key, list] : groups())
        if (key == name)
            for (auto& r : list)
                if (auto* c = r.get()) out.push_back(c);
    return out;
}

void TextCounterManager::runGroup(const std::string& name, int64_t start, int64_t end, TLib::Args args) {
    if (ran().listened()) ran()({name, start, end, args});
    for (TextCounterListener* counter : group(name)) counter->run(start, end, args);
}

void TextCounterManager::stopGroup(const std::string& name) {
    for (TextCounterListener* counter : group(name)) counter->stop();
}

void TextCounterManager::Dispose() {
    int count = 0;
    for (auto& [key, list] : groups()) {
        // The list is moved out before the walk, so a removeListener call made during a Dispose
        // edits the emptied list and not the one being walked.
        auto counters = std::move(list);
        list.clear();
        for (auto& r : counters)
            if (auto* c = r.get()) {
                c->Dispose();
                ++count;
            }
    }
    disposed()(count);
}

engine::Tap<TextCounterManager::Run>& TextCounterManager::ran() {
    static engine::Tap<Run> tap;
    return tap;
}

engine::Tap<int>& TextCounterManager::disposed() {
    static engine::Tap<int> tap;
    return tap;
}
