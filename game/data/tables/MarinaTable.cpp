/*
 * Extends the schema of the building rows with cutsceneLinkId, so a marina row carries both sets
 * of fields.
 */
#include "game/data/tables/MarinaTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<MarinaRow>& MarinaRow::schema() {
    static const auto s = engine::json::Schema<MarinaRow>()
                              .base(BuildingRow::schema())
                              .field("cutsceneLinkId", &MarinaRow::cutsceneLinkId);
    return s;
}
