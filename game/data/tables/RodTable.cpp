/*
 * Binds the rod rows to JSON and finds the rod level that a given power calls for.
 */
#include "game/data/tables/RodTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<RodRow>& RodRow::schema() {
    static const auto s = engine::json::Schema<RodRow>()
                              .base(TLib::TableRow::schema())
                              .field("userLevel", &RodRow::userLevel)
                              .field("level", &RodRow::level)
                              .field("power", &RodRow::power)
                              .field("needItemLinkIds", &RodRow::needItemLinkIds)
                              .field("needItemCounts", &RodRow::needItemCounts)
                              .field("nextId", &RodRow::nextId);
    return s;
}

int RodTable::getNeedLevelByPower(float power) const {
    // The first match wins, which is why the order of rows matters: with powers 10, 20 and 30,
    // both 15 and 20 give the second row's level, and 31 falls through to 0.
    for (const auto& [id, row] : rows())
        if (power <= row->power) return row->level;
    return 0;
}
