/*
 * Describes how an equipment row is laid out in JSON, including its two lists of needed items and
 * its enum-typed equipment kind.
 */
#include "game/data/tables/EquipmentItemTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<EquipmentItemRow>& EquipmentItemRow::schema() {
    // Each field is given as a pointer to member, which names a place in any row and not in one
    // fixed object, so one schema serves every row.
    static const auto s = engine::json::Schema<EquipmentItemRow>()
                              .base(TLib::TableRow::schema())
                              .field("resId", &EquipmentItemRow::resId)
                              .field("equippedIconName", &EquipmentItemRow::equippedIconName)
                              .field("needItemLinkIds", &EquipmentItemRow::needItemLinkIds)
                              .field("needItemCounts", &EquipmentItemRow::needItemCounts)
                              .field("equipmentType", &EquipmentItemRow::equipmentType)
                              .field("abilityValue", &EquipmentItemRow::abilityValue)
                              .field("itemGradeType", &EquipmentItemRow::itemGradeType);
    return s;
}
