/*
 * Plain equipment data, with the cost kept as two lists, one of item links and one of counts.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eEquipmentType.h"

// One row per equipment item; the id is its item id.
class EquipmentItemRow : public TLib::TableRow {
public:
    int resId = 0;
    std::string equippedIconName;
    std::vector<int> needItemLinkIds;
    // Read under its own key, apart from needItemLinkIds, so it is the data that has to keep the
    // two lists in step.
    std::vector<int> needItemCounts;
    eEquipmentType equipmentType{};
    float abilityValue = 0.0f;
    int itemGradeType = 0;

    static const engine::json::Schema<EquipmentItemRow>& schema();
};

class EquipmentItemTable : public TLib::Table<EquipmentItemRow> {};
