/*
 * Holds a shop entry as plain data: how it is shown, how it is paid for and which reward it leads
 * to.
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/ePriceType.h"

// One row per shop entry.
class ShopRow : public TLib::TableRow {
public:
    int prefabIndex = 0;
    int titleId = 0;
    int descId = 0;
    // Starts as the enum's zero value until the row is read.
    ePriceType priceType{};
    int goldPrice = 0;
    int rewardId = 0;
    int adsSystemId = 0;
    bool active = false;
    std::string spriteName;

    static const engine::json::Schema<ShopRow>& schema();
};

class ShopTable : public TLib::Table<ShopRow> {};
