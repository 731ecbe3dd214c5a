#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One row per main quest track; the id is the track id.
class MainQuestTrackRow : public TLib::TableRow {
public:
    int firstQuestId = 0;

    static const engine::json::Schema<MainQuestTrackRow>& schema();
};

class MainQuestTrackTable : public TLib::Table<MainQuestTrackRow> {};
