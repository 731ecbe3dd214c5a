/*
 * Reads the chest rows and, once they are loaded, checks that the four parallel reward lists of
 * each row agree in length.
 */
#include "game/data/tables/ChestTable.h"

#include "engine/json/Schema.h"
#include "framework/core/console/Console.h"

const engine::json::Schema<ChestRow>& ChestRow::schema() {
    static const auto s = engine::json::Schema<ChestRow>()
                              .base(TLib::TableRow::schema())
                              .field("chestType", &ChestRow::chestType)
                              .field("chestAdType", &ChestRow::chestAdType)
                              .field("uiResId", &ChestRow::uiResId)
                              .field("notificatorPrefabIndex", &ChestRow::notificatorPrefabIndex)
                              .field("itemLinkIds", &ChestRow::itemLinkIds)
                              .field("probabilities", &ChestRow::probabilities)
                              .field("minCounts", &ChestRow::minCounts)
                              .field("maxCounts", &ChestRow::maxCounts)
                              .field("openSpriteName", &ChestRow::openSpriteName)
                              .field("closeSpriteName", &ChestRow::closeSpriteName)
                              .field("nameId", &ChestRow::nameId);
    return s;
}

void ChestTable::loadDone() {
    // A mismatch is only logged: the row stays in the table, and the loop goes on to report
    // further ones.
    for (const auto& [id, row] : rows()) {
        // The item list sets the expected length. With 3 items, 3 probabilities, 2 minCounts and 3
        // maxCounts the row is reported; four empty lists agree and pass.
        const size_t items = row->itemLinkIds.size();
        if (row->probabilities.size() == items && row->minCounts.size() == items && row->maxCounts.size() == items)
            continue;
        TLib::Console::error(
            "ChestTable row {0}: itemLinkIds {1}, probabilities {2}, minCounts {3}, maxCounts {4} differ in length",
            id, items, row->probabilities.size(), row->minCounts.size(), row->maxCounts.size());
    }
}
