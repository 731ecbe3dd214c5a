#include "game/data/tables/ChestTable.h"

#include "engine/json/Schema.h"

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
