/*
 * Describes a slot expansion step in JSON: its cost as two lists, its slot count and the id of
 * another step, added to the fields of the row base.
 */
#include "game/data/tables/FishFarmSlotTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FishFarmSlotRow>& FishFarmSlotRow::schema() {
    static const auto s = engine::json::Schema<FishFarmSlotRow>()
                              .base(TLib::TableRow::schema())
                              .field("nextId", &FishFarmSlotRow::nextId)
                              .field("needItemLinkIds", &FishFarmSlotRow::needItemLinkIds)
                              .field("needItemCounts", &FishFarmSlotRow::needItemCounts)
                              .field("slotCount", &FishFarmSlotRow::slotCount);
    return s;
}
