/*
 * Describes the JSON form of an aquarium chest: the items it can hold, their probabilities and
 * count ranges, how many are selected, the hearts needed and how it is shown.
 */
#include "game/data/tables/FishFarmChestTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FishFarmChestRow>& FishFarmChestRow::schema() {
    // The items, probabilities, minimum counts and maximum counts are four separate keys, so a new
    // item in the data needs an entry in each list.
    static const auto s = engine::json::Schema<FishFarmChestRow>()
                              .base(TLib::TableRow::schema())
                              .field("uiResId", &FishFarmChestRow::uiResId)
                              .field("itemLinkIds", &FishFarmChestRow::itemLinkIds)
                              .field("probabilities", &FishFarmChestRow::probabilities)
                              .field("minSelectCount", &FishFarmChestRow::minSelectCount)
                              .field("maxSelectCount", &FishFarmChestRow::maxSelectCount)
                              .field("minCounts", &FishFarmChestRow::minCounts)
                              .field("maxCounts", &FishFarmChestRow::maxCounts)
                              .field("needHeart", &FishFarmChestRow::needHeart)
                              .field("spriteName", &FishFarmChestRow::spriteName)
                              .field("nameId", &FishFarmChestRow::nameId);
    return s;
}
