/*
 * Describes the daily quest rows and draws random quests for a player level. Rows open to the
 * level enter a selector with one shared weight, and the ids it gives out are turned back into
 * rows of this table. The returned pointers refer to the table's own rows, not to copies.
 */
#include "game/data/tables/DailyQuestTable.h"

#include "engine/json/Schema.h"
#include "framework/core/math/ProbabilityHelper.h"

const engine::json::Schema<DailyQuestRow>& DailyQuestRow::schema() {
    static const auto s = engine::json::Schema<DailyQuestRow>()
                              .base(TLib::TableRow::schema())
                              .field("minUserLevel", &DailyQuestRow::minUserLevel)
                              .field("maxUserLevel", &DailyQuestRow::maxUserLevel)
                              .field("questTypeId", &DailyQuestRow::questTypeId)
                              .field("needQuestValue", &DailyQuestRow::needQuestValue)
                              .field("itemLinkId", &DailyQuestRow::itemLinkId)
                              .field("itemValue", &DailyQuestRow::itemValue);
    return s;
}

std::vector<DailyQuestRow*> DailyQuestTable::getRandomQuests(int userLevel, int count) {
    if (rowCount() == 0) return {};
    TLib::ProbabilityHelper::Selector selector;
    // Every row counts here, open or not: with 10 rows each weighs 0.1, whether 4 or all 10 are
    // open. The early return above keeps the divisor from being zero.
    const float weight = 1.0f / static_cast<float>(rowCount());
    for (const auto& [id, row] : rows())
        if (row->minUserLevel <= userLevel && userLevel <= row->maxUserLevel) selector.add(id, weight);

    std::vector<DailyQuestRow*> result;
    for (int i = 0; i < count; ++i) {
        // Drawn rows leave the selector; an empty one answers 0, which no row has.
        const int id = selector.selectId(false);
        // A skipped draw still uses up its turn: asking for 5 with 3 open rows runs five turns and
        // returns 3. A count of 0 or less returns an empty list.
        if (id == 0 || !existRow(id)) continue;
        result.push_back(getRow<DailyQuestRow>(id));
    }
    return result;
}
