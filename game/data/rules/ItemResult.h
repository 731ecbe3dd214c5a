#pragma once
// Answers of the item database's cost and room checks.
#include <utility>
#include <vector>

#include "game/data/keys/eItemType.h"

// One item: whether it passes, and how many are missing (enough checks) or
// how much room is left (fullness checks).
struct ItemResult {
    bool result = false;
    eItemType type = eItemType::Currency;
    int diff = 0;
};

// Several items: one entry per item id in the order they were asked for (the
// windows name the first failing one), and whether every entry passes.
struct ItemResults {
    bool result = false;
    std::vector<std::pair<int, ItemResult>> results;

    // The entry of an item id, or null when it was not asked for.
    const ItemResult* find(int itemId) const {
        for (const auto& [id, r] : results)
            if (id == itemId) return &r;
        return nullptr;
    }
    // Sets the entry of an id (a later entry of the same id replaces it).
    void set(int itemId, const ItemResult& r) {
        for (auto& [id, existing] : results)
            if (id == itemId) {
                existing = r;
                return;
            }
        results.emplace_back(itemId, r);
    }
};
