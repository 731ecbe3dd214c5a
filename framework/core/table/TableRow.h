#pragma once
// The base of every data-table row: an integer id, read from the table's
// JSON like the row's own members, and two set-up hooks.
//
// A row type lists its members in a schema that takes the id from this base:
//   static const engine::json::Schema<XxxRow>& schema() {
//       static const auto s = engine::json::Schema<XxxRow>().base(TableRow::schema()).field("name", &XxxRow::name);
//       return s;
//   }
// Members with non-public setters are listed as properties whose setter is
// taken inside schema(), so the reader fills them too.
#include "engine/json/SchemaFwd.h"

namespace TLib {

class TableRowAsset;

class TableRow {
public:
    int id = 0;

    virtual ~TableRow() = default;

    // Runs once after the row is read from JSON: derive values here.
    virtual void initialize() {}
    // Fills the row from a row of the asset form.
    virtual void initialize(const TableRowAsset& asset) { (void)asset; }

    static const engine::json::Schema<TableRow>& schema();
};

}  // namespace TLib
