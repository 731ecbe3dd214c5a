/*
 * Keeps each reward package as a list of Reward row ids.
 */
#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// The Reward rows a package holds, in order.
class RewardPackageRow : public TLib::TableRow {
public:
    std::vector<int> rewardIds;

    // Returns the row's own list without a copy, so the reference must not outlive the row.
    const std::vector<int>& getPackageEnumerator() const { return rewardIds; }

    static const engine::json::Schema<RewardPackageRow>& schema();
};

class RewardPackageTable : public TLib::Table<RewardPackageRow> {};
