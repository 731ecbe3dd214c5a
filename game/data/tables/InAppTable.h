#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// An in-app product row; loaded with the others and read by nothing, so it holds the id alone.
class InAppRow : public TLib::TableRow {
public:
    static const engine::json::Schema<InAppRow>& schema();
};

class InAppTable : public TLib::Table<InAppRow> {};
