#pragma once
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per aquarium.
class FishFarmRow : public TLib::TableRow {
public:
    int nameLinkId = 0;
    std::string iconName;
    int needUserLevel = 0;
    int mapResId = 0;
    std::vector<int> chestLinkIds;
    int defaultSlotLinkId = 0;
    int maxSlotLinkId = 0;
    float feedTime = 0.0f;

    // Position in chestLinkIds, and the id there, of the chest that follows chestId.
    int getNextChestIndex(int chestId) const;
    int getNextChestId(int chestId) const;

    static const engine::json::Schema<FishFarmRow>& schema();
};

class FishFarmTable : public TLib::Table<FishFarmRow> {};
