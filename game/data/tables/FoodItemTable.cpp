/*
 * Describes a food row in JSON: the buff it links to, the house it needs and its needed items and
 * counts, built once and shared by all callers.
 */
#include "game/data/tables/FoodItemTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FoodItemRow>& FoodItemRow::schema() {
    static const auto s = engine::json::Schema<FoodItemRow>()
                              .base(TLib::TableRow::schema())
                              .field("buffTypeLinkId", &FoodItemRow::buffTypeLinkId)
                              .field("needHouseId", &FoodItemRow::needHouseId)
                              .field("needItemLinkIds", &FoodItemRow::needItemLinkIds)
                              .field("needItemCounts", &FoodItemRow::needItemCounts);
    return s;
}
