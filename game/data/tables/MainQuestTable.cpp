/*
 * Binds the main quest rows to their JSON keys and follows nextId from one quest to the one after
 * it.
 */
#include "game/data/tables/MainQuestTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<MainQuestRow>& MainQuestRow::schema() {
    static const auto s = engine::json::Schema<MainQuestRow>()
                              .base(TLib::TableRow::schema())
                              .field("trackId", &MainQuestRow::trackId)
                              .field("nextId", &MainQuestRow::nextId)
                              .field("questTypeId", &MainQuestRow::questTypeId)
                              .field("needQuestValue", &MainQuestRow::needQuestValue)
                              .field("itemLinkId", &MainQuestRow::itemLinkId)
                              .field("itemValue", &MainQuestRow::itemValue);
    return s;
}

MainQuestRow* MainQuestTable::getNextRow(int curId) {
    MainQuestRow* cur = getRow<MainQuestRow>(curId);
    // The null test must come first, since curId may have no row. A nextId of 0 stands for no
    // quest, so it ends here without a second look-up.
    if (!cur || cur->nextId == 0) return nullptr;
    return getRow<MainQuestRow>(cur->nextId);
}
