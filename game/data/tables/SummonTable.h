#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// A summoned fish; this table has no eTable id and is never loaded.
class SummonRow : public TLib::TableRow {
public:
    int fishLinkId = 0;
    float duration = 0.0f;

    static const engine::json::Schema<SummonRow>& schema();
};

class SummonTable : public TLib::Table<SummonRow> {};
