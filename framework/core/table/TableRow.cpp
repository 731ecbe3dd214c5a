/*
 * Builds the schema holding just the id once, on the first call.
 */
#include "framework/core/table/TableRow.h"

#include "engine/json/Schema.h"

namespace TLib {

const engine::json::Schema<TableRow>& TableRow::schema() {
    static const auto s = engine::json::Schema<TableRow>().field("id", &TableRow::id);
    return s;
}

}  // namespace TLib
