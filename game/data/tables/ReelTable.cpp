/*
 * Ties the reel level fields to their JSON keys. The upgrade cost is spread over two lists,
 * needItemLinkIds and needItemCounts, which are bound as independent fields, so their lengths are
 * whatever the data gives.
 */
#include "game/data/tables/ReelTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<ReelRow>& ReelRow::schema() {
    static const auto s = engine::json::Schema<ReelRow>()
                              .base(TLib::TableRow::schema())
                              .field("userLevel", &ReelRow::userLevel)
                              .field("level", &ReelRow::level)
                              .field("lengthPercent", &ReelRow::lengthPercent)
                              .field("needItemLinkIds", &ReelRow::needItemLinkIds)
                              .field("needItemCounts", &ReelRow::needItemCounts)
                              .field("nextId", &ReelRow::nextId);
    return s;
}
