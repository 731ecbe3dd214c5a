/*
 * Binds firstQuestId, the one field a track row adds to the base row, to its JSON key.
 */
#include "game/data/tables/MainQuestTrackTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<MainQuestTrackRow>& MainQuestTrackRow::schema() {
    static const auto s = engine::json::Schema<MainQuestTrackRow>()
                              .base(TLib::TableRow::schema())
                              .field("firstQuestId", &MainQuestTrackRow::firstQuestId);
    return s;
}
