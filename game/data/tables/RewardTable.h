#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eRewardType.h"

// A reward: one item with a count, or a package of rewards.
class RewardRow : public TLib::TableRow {
public:
    eRewardType rewardType{};
    int minCount = 0;
    int maxCount = 0;
    int itemLinkId = 0;
    int rewardPackageLinkId = 0;
    int nameLinkId = 0;
    std::string spriteName;

    // A count in [minCount, maxCount), or minCount when both are equal.
    int getRandCount() const;

    static const engine::json::Schema<RewardRow>& schema();
};

class RewardTable : public TLib::Table<RewardRow> {};
