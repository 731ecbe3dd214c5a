/*
 * Ties a summon row's fishLinkId and duration to their JSON keys, on top of the base row's schema.
 */
#include "game/data/tables/SummonTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<SummonRow>& SummonRow::schema() {
    static const auto s = engine::json::Schema<SummonRow>()
                              .base(TLib::TableRow::schema())
                              .field("fishLinkId", &SummonRow::fishLinkId)
                              .field("duration", &SummonRow::duration);
    return s;
}
