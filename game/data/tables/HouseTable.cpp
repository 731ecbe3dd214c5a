#include "game/data/tables/HouseTable.h"

const engine::json::Schema<HouseRow>& HouseRow::schema() {
    static const auto s = engine::json::Schema<HouseRow>()
                              .base(TLib::TableRow::schema())
                              .field("upgradeType", &HouseRow::upgradeType)
                              .field("nameLinkId", &HouseRow::nameLinkId)
                              .field("descLinkId", &HouseRow::descLinkId)
                              .field("needUserLevel", &HouseRow::needUserLevel)
                              .field("level", &HouseRow::level)
                              .field("nextId", &HouseRow::nextId)
                              .field("activeObjectName", &HouseRow::activeObjectName)
                              .field("iconName", &HouseRow::iconName)
                              .field("needItemLinkIds", &HouseRow::needItemLinkIds)
                              .field("needItemCounts", &HouseRow::needItemCounts)
                              .field("unlockLinkId", &HouseRow::unlockLinkId)
                              .field("cutsceneLinkId", &HouseRow::cutsceneLinkId);
    return s;
}

HouseRow* HouseTable::getNextLevelRow(int curId) {
    HouseRow* cur = getRow<HouseRow>(curId);
    if (!cur || cur->nextId == 0) return nullptr;
    return getRow<HouseRow>(cur->nextId);
}
