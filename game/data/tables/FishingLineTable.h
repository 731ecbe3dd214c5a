/*
 * Plain data for one line level, with level and userLevel kept as separate numbers and the link to
 * another row held as an id in nextId.
 */
#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per fishing line level.
class FishingLineRow : public TLib::TableRow {
public:
    int userLevel = 0;
    int level = 0;
    float length = 0.0f;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;
    int nextId = 0;

    static const engine::json::Schema<FishingLineRow>& schema();
};

class FishingLineTable : public TLib::Table<FishingLineRow> {};
