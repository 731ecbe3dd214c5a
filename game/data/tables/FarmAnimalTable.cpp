/*
 * Adds two fields, the first animal type of a place and a sound resource, to the schema of the row
 * base, built once on first use.
 */
#include "game/data/tables/FarmAnimalTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FarmAnimalRow>& FarmAnimalRow::schema() {
    static const auto s = engine::json::Schema<FarmAnimalRow>()
                              .base(TLib::TableRow::schema())
                              .field("firstFarmAnimalTypeId", &FarmAnimalRow::firstFarmAnimalTypeId)
                              .field("makeSoundResId", &FarmAnimalRow::makeSoundResId);
    return s;
}
