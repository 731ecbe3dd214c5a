#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per animal place on the farm.
class FarmAnimalRow : public TLib::TableRow {
public:
    int firstFarmAnimalTypeId = 0;
    int makeSoundResId = 0;

    static const engine::json::Schema<FarmAnimalRow>& schema();
};

class FarmAnimalTable : public TLib::Table<FarmAnimalRow> {};
