/*
 * Binds a quest type row to its JSON keys: the questType and questArg that progress is matched on,
 * the title and description ids and the useDescArg flag, all after the base row's fields.
 */
#include "game/data/tables/QuestTypeTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<QuestTypeRow>& QuestTypeRow::schema() {
    static const auto s = engine::json::Schema<QuestTypeRow>()
                              .base(TLib::TableRow::schema())
                              .field("questType", &QuestTypeRow::questType)
                              .field("questArg", &QuestTypeRow::questArg)
                              .field("titleLinkId", &QuestTypeRow::titleLinkId)
                              .field("descLinkId", &QuestTypeRow::descLinkId)
                              .field("useDescArg", &QuestTypeRow::useDescArg);
    return s;
}
