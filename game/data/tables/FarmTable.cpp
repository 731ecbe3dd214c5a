/*
 * Extends the building row's schema with the one farm-only field, leaving the shared fields
 * described there.
 */
#include "game/data/tables/FarmTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<FarmRow>& FarmRow::schema() {
    static const auto s =
        engine::json::Schema<FarmRow>().base(BuildingRow::schema()).field("cutsceneLinkIds", &FarmRow::cutsceneLinkIds);
    return s;
}
