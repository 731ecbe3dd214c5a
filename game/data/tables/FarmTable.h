#pragma once
#include <string>
#include <vector>

#include "engine/json/Schema.h"
#include "framework/core/Table.h"
#include "framework/core/TableRow.h"
#include "game/data/eBuildingUpgradeType.h"

// One row per farm level.
class FarmRow : public TLib::TableRow {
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
    std::vector<int> cutsceneLinkIds;

    static const engine::json::Schema<FarmRow>& schema();
};

class FarmTable : public TLib::Table<FarmRow> {
public:
    // The row that follows row curId; null when curId has no row or its nextId is 0.
    FarmRow* getNextLevelRow(int curId);
};
