#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per reel level; lengthPercent is the fraction added to the line length (0.1 = 10 %).
class ReelRow : public TLib::TableRow {
public:
    int userLevel = 0;
    int level = 0;
    float lengthPercent = 0.0f;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;
    int nextId = 0;

    static const engine::json::Schema<ReelRow>& schema();
};

class ReelTable : public TLib::Table<ReelRow> {};
