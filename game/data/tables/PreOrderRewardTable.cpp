/*
 * Binds the gift's two parallel lists. Each is a field of its own, so the table data must keep
 * them equally long.
 */
#include "game/data/tables/PreOrderRewardTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<PreOrderRewardRow>& PreOrderRewardRow::schema() {
    static const auto s = engine::json::Schema<PreOrderRewardRow>()
                              .base(TLib::TableRow::schema())
                              .field("itemLinkIds", &PreOrderRewardRow::itemLinkIds)
                              .field("counts", &PreOrderRewardRow::counts);
    return s;
}
