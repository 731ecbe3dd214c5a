#include "game/data/tables/MarinaTable.h"

const engine::json::Schema<MarinaRow>& MarinaRow::schema() {
    static const auto s = engine::json::Schema<MarinaRow>()
                              .base(TLib::TableRow::schema())
                              .field("upgradeType", &MarinaRow::upgradeType)
                              .field("nameLinkId", &MarinaRow::nameLinkId)
                              .field("descLinkId", &MarinaRow::descLinkId)
                              .field("needUserLevel", &MarinaRow::needUserLevel)
                              .field("level", &MarinaRow::level)
                              .field("nextId", &MarinaRow::nextId)
                              .field("activeObjectName", &MarinaRow::activeObjectName)
                              .field("iconName", &MarinaRow::iconName)
                              .field("needItemLinkIds", &MarinaRow::needItemLinkIds)
                              .field("needItemCounts", &MarinaRow::needItemCounts)
                              .field("unlockLinkId", &MarinaRow::unlockLinkId)
                              .field("cutsceneLinkId", &MarinaRow::cutsceneLinkId);
    return s;
}

MarinaRow* MarinaTable::getNextLevelRow(int curId) {
    MarinaRow* cur = getRow<MarinaRow>(curId);
    if (!cur || cur->nextId == 0) return nullptr;
    return getRow<MarinaRow>(cur->nextId);
}
