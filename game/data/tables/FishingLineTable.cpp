/*
 * Describes a fishing line level in JSON: the user level, its own level and length, the cost lists
 * and the id of another row.
 */
#include "game/data/tables/FishingLineTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FishingLineRow>& FishingLineRow::schema() {
    // Starts from the base schema, so the fields common to table rows are not repeated here.
    static const auto s = engine::json::Schema<FishingLineRow>()
                              .base(TLib::TableRow::schema())
                              .field("userLevel", &FishingLineRow::userLevel)
                              .field("level", &FishingLineRow::level)
                              .field("length", &FishingLineRow::length)
                              .field("needItemLinkIds", &FishingLineRow::needItemLinkIds)
                              .field("needItemCounts", &FishingLineRow::needItemCounts)
                              .field("nextId", &FishingLineRow::nextId);
    return s;
}
