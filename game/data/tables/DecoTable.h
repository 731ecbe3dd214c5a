/*
 * Plain decoration data that the schema fills in; the table type brings no lookups beyond the
 * generic ones.
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per decoration won by a quest goal.
class DecoRow : public TLib::TableRow {
public:
    // Starts as false, so a freshly made row is inactive until something sets it.
    bool active = false;
    int resId = 0;
    std::string spriteName;
    int nameId = 0;
    int descId = 0;
    int questTypeId = 0;
    int needQuestValue = 0;
    int buffTypeLinkId = 0;
    int cutsceneLinkId = 0;

    static const engine::json::Schema<DecoRow>& schema();
};

class DecoTable : public TLib::Table<DecoRow> {};
