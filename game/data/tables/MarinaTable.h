#pragma once
#include <string>
#include <vector>

#include "engine/json/Schema.h"
#include "framework/core/Table.h"
#include "framework/core/TableRow.h"
#include "game/data/eBuildingUpgradeType.h"

// One row per marina level.
class MarinaRow : public TLib::TableRow {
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
    int cutsceneLinkId = 0;

    static const engine::json::Schema<MarinaRow>& schema();
};

class MarinaTable : public TLib::Table<MarinaRow> {
public:
    // The row that follows row curId; null when curId has no row or its nextId is 0.
    MarinaRow* getNextLevelRow(int curId);
};
