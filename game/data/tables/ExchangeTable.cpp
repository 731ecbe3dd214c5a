/*
 * Lists the JSON fields of an exchange offer, which pairs an item and amount given with an item
 * and amount needed.
 */
#include "game/data/tables/ExchangeTable.h"

#include "engine/json/Schema.h"

// The schema needs no row object, so it can be had before any row exists.
const engine::json::Schema<ExchangeRow>& ExchangeRow::schema() {
    static const auto s = engine::json::Schema<ExchangeRow>()
                              .base(TLib::TableRow::schema())
                              .field("nameLinkId", &ExchangeRow::nameLinkId)
                              .field("exchangeItemLinkId", &ExchangeRow::exchangeItemLinkId)
                              .field("exchangeItemValue", &ExchangeRow::exchangeItemValue)
                              .field("needItemLinkId", &ExchangeRow::needItemLinkId)
                              .field("needItemValue", &ExchangeRow::needItemValue);
    return s;
}
