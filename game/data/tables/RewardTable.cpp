/*
 * Binds the reward fields to their JSON keys and draws a random count for a row.
 */
#include "game/data/tables/RewardTable.h"

#include "engine/json/Schema.h"
#include "framework/core/math/SystemRandom.h"

const engine::json::Schema<RewardRow>& RewardRow::schema() {
    static const auto s = engine::json::Schema<RewardRow>()
                              .base(TLib::TableRow::schema())
                              .field("rewardType", &RewardRow::rewardType)
                              .field("minCount", &RewardRow::minCount)
                              .field("maxCount", &RewardRow::maxCount)
                              .field("itemLinkId", &RewardRow::itemLinkId)
                              .field("rewardPackageLinkId", &RewardRow::rewardPackageLinkId)
                              .field("nameLinkId", &RewardRow::nameLinkId)
                              .field("spriteName", &RewardRow::spriteName);
    return s;
}

// The upper bound is left out of the draw: 1 and 4 give 1, 2 or 3, while 3 and 3 give 3. Data that
// should allow a count of 4 therefore needs a maxCount of 5.
int RewardRow::getRandCount() const { return TLib::SystemRandom::range(minCount, maxCount); }
