/*
 * Describes a house row to the JSON code: the building fields first, then its cutsceneLinkId.
 */
#include "game/data/tables/HouseTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<HouseRow>& HouseRow::schema() {
    static const auto s =
        engine::json::Schema<HouseRow>().base(BuildingRow::schema()).field("cutsceneLinkId", &HouseRow::cutsceneLinkId);
    return s;
}
