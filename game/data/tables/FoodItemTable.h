#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per food; the id is its item id.
class FoodItemRow : public TLib::TableRow {
public:
    int buffTypeLinkId = 0;
    int needHouseId = 0;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;

    static const engine::json::Schema<FoodItemRow>& schema();
};

class FoodItemTable : public TLib::Table<FoodItemRow> {};
