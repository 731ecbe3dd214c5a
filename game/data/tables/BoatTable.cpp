/*
 * Maps the JSON members of a boat row to its fields, adding them to the common ones from TableRow.
 * The quoted names must match the table data, while the C++ members may be renamed freely.
 * needItemLinkIds and needItemCounts are read as two separate lists.
 */
#include "game/data/tables/BoatTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<BoatRow>& BoatRow::schema() {
    static const auto s = engine::json::Schema<BoatRow>()
                              .base(TLib::TableRow::schema())
                              .field("resId", &BoatRow::resId)
                              .field("nameId", &BoatRow::nameId)
                              .field("spriteName", &BoatRow::spriteName)
                              .field("needMarinaId", &BoatRow::needMarinaId)
                              .field("speed", &BoatRow::speed)
                              .field("carry", &BoatRow::carry)
                              .field("move", &BoatRow::move)
                              .field("needItemLinkIds", &BoatRow::needItemLinkIds)
                              .field("needItemCounts", &BoatRow::needItemCounts)
                              .field("workTime", &BoatRow::workTime);
    return s;
}
