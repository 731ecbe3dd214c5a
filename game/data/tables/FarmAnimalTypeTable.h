#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eFarmAnimal.h"

// One row per kind and stage of an animal; the stages of one animal form a chain through nextId.
class FarmAnimalTypeRow : public TLib::TableRow {
public:
    eFarmAnimal type{};
    int nameLinkId = 0;
    std::string iconName;
    int nextId = 0;
    std::string activeObjectName;
    int needFarmLinkId = 0;
    int itemLinkId = 0;
    int workCount = 0;
    int workTime = 0;
    int workSkipTime = 0;

    static const engine::json::Schema<FarmAnimalTypeRow>& schema();
};

class FarmAnimalTypeTable : public TLib::Table<FarmAnimalTypeRow> {
public:
    // The next stage of row curId; null when curId has no row or its nextId is 0.
    FarmAnimalTypeRow* getNextRow(int curId);
};
