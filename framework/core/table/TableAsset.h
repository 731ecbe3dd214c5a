#pragma once
// The asset form of a table: rows already parsed from cells, stored as one
// JSON object {"rows": [...]} under its resource path.
#include <concepts>
#include <vector>

#include "engine/json/Schema.h"
#include "framework/core/table/TableRowAsset.h"

namespace TLib {

template <class T>
requires std::derived_from<T, TableRowAsset> && engine::json::HasSchema<T>
class TableAsset {
public:
    std::vector<T> rows;

    virtual ~TableAsset() = default;

    static const engine::json::Schema<TableAsset>& schema() {
        static const auto s = engine::json::Schema<TableAsset>().field("rows", &TableAsset::rows);
        return s;
    }
};

}  // namespace TLib
