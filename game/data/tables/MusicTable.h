#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per music track of the music list.
class MusicRow : public TLib::TableRow {
public:
    int bgmNameId = 0;
    int resId = 0;

    static const engine::json::Schema<MusicRow>& schema();
};

class MusicTable : public TLib::Table<MusicRow> {};
