/*
 * Describes the members common to the building rows, on top of those of TableRow. A derived row's
 * schema can name this one as its base and add just its own links.
 */
#include "game/data/tables/BuildingRow.h"

#include "engine/json/Schema.h"

const engine::json::Schema<BuildingRow>& BuildingRow::schema() {
    // nextId drives BuildingTable::getNextLevelRow(): a row with nextId 12 leads to row 12, and 0
    // ends the chain with null.
    static const auto s = engine::json::Schema<BuildingRow>()
                              .base(TLib::TableRow::schema())
                              .field("upgradeType", &BuildingRow::upgradeType)
                              .field("nameLinkId", &BuildingRow::nameLinkId)
                              .field("descLinkId", &BuildingRow::descLinkId)
                              .field("needUserLevel", &BuildingRow::needUserLevel)
                              .field("level", &BuildingRow::level)
                              .field("nextId", &BuildingRow::nextId)
                              .field("activeObjectName", &BuildingRow::activeObjectName)
                              .field("iconName", &BuildingRow::iconName)
                              .field("needItemLinkIds", &BuildingRow::needItemLinkIds)
                              .field("needItemCounts", &BuildingRow::needItemCounts)
                              .field("unlockLinkId", &BuildingRow::unlockLinkId);
    return s;
}
