/*
 * Declares the costume row and its table. The price kind, gold price and advert link are plain
 * independent members; the row does not check them against each other.
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/ePriceType.h"

// One row per house costume.
class CharacterRow : public TLib::TableRow {
public:
    int nameId = 0;
    int descId = 0;
    int resId = 0;
    std::string spriteName;
    std::string iconName;
    ePriceType priceType{};
    int goldPrice = 0;
    int adsSystemId = 0;

    static const engine::json::Schema<CharacterRow>& schema();
};

class CharacterTable : public TLib::Table<CharacterRow> {};
