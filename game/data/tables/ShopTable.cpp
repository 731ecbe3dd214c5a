/*
 * Describes a shop entry to the JSON code: the base row's fields, then nine of its own for its
 * look, price and reward.
 */
#include "game/data/tables/ShopTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<ShopRow>& ShopRow::schema() {
    // The member pointers carry the types, so priceType is bound as an ePriceType and active as a
    // bool. Changing a member's type also changes what the table data has to hold.
    static const auto s = engine::json::Schema<ShopRow>()
                              .base(TLib::TableRow::schema())
                              .field("prefabIndex", &ShopRow::prefabIndex)
                              .field("titleId", &ShopRow::titleId)
                              .field("descId", &ShopRow::descId)
                              .field("priceType", &ShopRow::priceType)
                              .field("goldPrice", &ShopRow::goldPrice)
                              .field("rewardId", &ShopRow::rewardId)
                              .field("adsSystemId", &ShopRow::adsSystemId)
                              .field("active", &ShopRow::active)
                              .field("spriteName", &ShopRow::spriteName);
    return s;
}
