#include "game/data/tables/FarmTable.h"

const engine::json::Schema<FarmRow>& FarmRow::schema() {
    static const auto s = engine::json::Schema<FarmRow>()
                              .base(TLib::TableRow::schema())
                              .field("upgradeType", &FarmRow::upgradeType)
                              .field("nameLinkId", &FarmRow::nameLinkId)
                              .field("descLinkId", &FarmRow::descLinkId)
                              .field("needUserLevel", &FarmRow::needUserLevel)
                              .field("level", &FarmRow::level)
                              .field("nextId", &FarmRow::nextId)
                              .field("activeObjectName", &FarmRow::activeObjectName)
                              .field("iconName", &FarmRow::iconName)
                              .field("needItemLinkIds", &FarmRow::needItemLinkIds)
                              .field("needItemCounts", &FarmRow::needItemCounts)
                              .field("unlockLinkId", &FarmRow::unlockLinkId)
                              .field("cutsceneLinkIds", &FarmRow::cutsceneLinkIds);
    return s;
}

FarmRow* FarmTable::getNextLevelRow(int curId) {
    FarmRow* cur = getRow<FarmRow>(curId);
    if (!cur || cur->nextId == 0) return nullptr;
    return getRow<FarmRow>(cur->nextId);
}
