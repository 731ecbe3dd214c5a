/*
 * Binds rewardIds, the single list a package row adds to the base row, to its JSON key.
 */
#include "game/data/tables/RewardPackageTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<RewardPackageRow>& RewardPackageRow::schema() {
    static const auto s = engine::json::Schema<RewardPackageRow>()
                              .base(TLib::TableRow::schema())
                              .field("rewardIds", &RewardPackageRow::rewardIds);
    return s;
}
