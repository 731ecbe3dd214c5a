/*
 * Gives the in-app row a schema with the base row's fields alone.
 */
#include "game/data/tables/InAppTable.h"

#include "engine/json/Schema.h"

const engine::json::Schema<InAppRow>& InAppRow::schema() {
    static const auto s = engine::json::Schema<InAppRow>().base(TLib::TableRow::schema());
    return s;
}
