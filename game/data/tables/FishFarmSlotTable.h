/*
 * Plain data for one expansion step; steps refer to each other by id through nextId, not by
 * pointer, so the order of loading rows does not matter.
 */
#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per aquarium slot expansion step.
class FishFarmSlotRow : public TLib::TableRow {
public:
    int nextId = 0;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;
    int slotCount = 0;

    static const engine::json::Schema<FishFarmSlotRow>& schema();
};

class FishFarmSlotTable : public TLib::Table<FishFarmSlotRow> {};
