/*
 * Holds one item and amount on each side of an exchange, so an offer has a single needed item and
 * not a list.
 */
#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per item exchange offer.
class ExchangeRow : public TLib::TableRow {
public:
    int nameLinkId = 0;
    int exchangeItemLinkId = 0;
    int exchangeItemValue = 0;
    int needItemLinkId = 0;
    int needItemValue = 0;

    static const engine::json::Schema<ExchangeRow>& schema();
};

class ExchangeTable : public TLib::Table<ExchangeRow> {};
