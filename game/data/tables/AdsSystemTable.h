#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "services/ads/AdsUnit.h"

// One row per advert purpose; the id is the eAdsSystem value.
class AdsSystemRow : public TLib::TableRow {
public:
    TLib::AdsUnit::eUnit adsUnit{};
    int adsUnitIndex = 0;
    int intervalTime = 0;
    int rewardId = 0;
    bool active = false;

    static const engine::json::Schema<AdsSystemRow>& schema();
};

class AdsSystemTable : public TLib::Table<AdsSystemRow> {};
