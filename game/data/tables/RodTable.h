#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per rod level; the upgrade cost sits on the current row, the level requirement on the next.
class RodRow : public TLib::TableRow {
public:
    int userLevel = 0;
    int level = 0;
    float power = 0.0f;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;
    int nextId = 0;

    static const engine::json::Schema<RodRow>& schema();
};

class RodTable : public TLib::Table<RodRow> {
public:
    // The level of the first rod in table order whose power reaches the
    // given power (the table lists rods in rising power); 0 when none does.
    int getNeedLevelByPower(float power) const;
};
