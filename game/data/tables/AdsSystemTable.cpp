/*
 * Maps the JSON members of an advert purpose row to its fields. A new field needs both a
 * declaration in the row and an entry here; without the entry it keeps its default.
 */
#include "game/data/tables/AdsSystemTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<AdsSystemRow>& AdsSystemRow::schema() {
    static const auto s = engine::json::Schema<AdsSystemRow>()
                              .base(TLib::TableRow::schema())
                              .field("adsUnit", &AdsSystemRow::adsUnit)
                              .field("adsUnitIndex", &AdsSystemRow::adsUnitIndex)
                              .field("intervalTime", &AdsSystemRow::intervalTime)
                              .field("rewardId", &AdsSystemRow::rewardId)
                              .field("active", &AdsSystemRow::active);
    return s;
}
