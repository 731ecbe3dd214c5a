#pragma once
#include <string>
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eChestAdType.h"
#include "game/data/keys/eChestType.h"

// One row per chest found at sea; the ids are the eChestType values.
class ChestRow : public TLib::TableRow {
public:
    eChestType chestType{};
    eChestAdType chestAdType{};
    int uiResId = 0;
    int notificatorPrefabIndex = 0;
    std::vector<int> itemLinkIds;
    std::vector<float> probabilities;
    std::vector<int> minCounts;
    std::vector<int> maxCounts;
    std::string openSpriteName;
    std::string closeSpriteName;
    int nameId = 0;

    static const engine::json::Schema<ChestRow>& schema();
};

class ChestTable : public TLib::Table<ChestRow> {
protected:
    // Reports rows whose item, weight and count lists differ in length: a
    // reward is drawn only over the positions all four lists have.
    void loadDone() override;
};
