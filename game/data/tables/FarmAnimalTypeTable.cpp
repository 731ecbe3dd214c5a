/*
 * Describes the animal type rows and steps along the chain they form. Each row names its follower
 * by id, so moving one stage on takes two lookups in the same table: the current row, then the row
 * its nextId names.
 */
#include "game/data/tables/FarmAnimalTypeTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FarmAnimalTypeRow>& FarmAnimalTypeRow::schema() {
    static const auto s = engine::json::Schema<FarmAnimalTypeRow>()
                              .base(TLib::TableRow::schema())
                              .field("type", &FarmAnimalTypeRow::type)
                              .field("nameLinkId", &FarmAnimalTypeRow::nameLinkId)
                              .field("iconName", &FarmAnimalTypeRow::iconName)
                              .field("nextId", &FarmAnimalTypeRow::nextId)
                              .field("activeObjectName", &FarmAnimalTypeRow::activeObjectName)
                              .field("needFarmLinkId", &FarmAnimalTypeRow::needFarmLinkId)
                              .field("itemLinkId", &FarmAnimalTypeRow::itemLinkId)
                              .field("workCount", &FarmAnimalTypeRow::workCount)
                              .field("workTime", &FarmAnimalTypeRow::workTime)
                              .field("workSkipTime", &FarmAnimalTypeRow::workSkipTime);
    return s;
}

FarmAnimalTypeRow* FarmAnimalTypeTable::getNextRow(int curId) {
    FarmAnimalTypeRow* cur = getRow<FarmAnimalTypeRow>(curId);
    // The null test must come first, since nextId is read through cur. A nextId of 0 marks the
    // last stage.
    if (!cur || cur->nextId == 0) return nullptr;
    // With row 3 holding nextId 4, a call with 3 gives row 4. One call moves one step only, so a
    // caller repeats it to walk the chain.
    return getRow<FarmAnimalTypeRow>(cur->nextId);
}
