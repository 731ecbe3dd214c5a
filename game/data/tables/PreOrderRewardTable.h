#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// The pre-registration gift: items and counts by index (only row 1 is read).
class PreOrderRewardRow : public TLib::TableRow {
public:
    std::vector<int> itemLinkIds;
    std::vector<int> counts;

    static const engine::json::Schema<PreOrderRewardRow>& schema();
};

class PreOrderRewardTable : public TLib::Table<PreOrderRewardRow> {};
