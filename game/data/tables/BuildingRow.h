#pragma once
// What the house, farm and marina rows share: one row per building level,
// its cost, unlock and links. Each table's own row adds its cut-scene link(s).
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eBuildingUpgradeType.h"

class BuildingRow : public TLib::TableRow {
public:
    eBuildingUpgradeType upgradeType{};
    int nameLinkId = 0;
    int descLinkId = 0;
    int needUserLevel = 0;
    int level = 0;
    int nextId = 0;
    std::string activeObjectName;
    std::string iconName;
    std::vector<int> needItemLinkIds;
    std::vector<int> needItemCounts;
    int unlockLinkId = 0;

    static const engine::json::Schema<BuildingRow>& schema();
};

template <class Row>
class BuildingTable : public TLib::Table<Row> {
public:
    // The row that follows row curId; null when curId has no row or its nextId is 0.
    Row* getNextLevelRow(int curId) {
        Row* cur = this->template getRow<Row>(curId);
        if (!cur || cur->nextId == 0) return nullptr;
        return this->template getRow<Row>(cur->nextId);
    }
};
