/*
 * Plain chest data, split into ranges for the whole chest and lists for its items.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per aquarium heart chest.
class FishFarmChestRow : public TLib::TableRow {
public:
    int uiResId = 0;
    std::vector<int> itemLinkIds;
    std::vector<float> probabilities;
    // A single pair of limits for the chest, unlike minCounts and maxCounts, which are lists.
    int minSelectCount = 0;
    int maxSelectCount = 0;
    std::vector<int> minCounts;
    std::vector<int> maxCounts;
    int needHeart = 0;
    std::string spriteName;
    int nameId = 0;

    static const engine::json::Schema<FishFarmChestRow>& schema();
};

class FishFarmChestTable : public TLib::Table<FishFarmChestRow> {};
