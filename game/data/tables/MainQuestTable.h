#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One main quest; nextId below 1 ends its track.
class MainQuestRow : public TLib::TableRow {
public:
    int trackId = 0;
    int nextId = 0;
    int questTypeId = 0;
    int needQuestValue = 0;
    int itemLinkId = 0;
    int itemValue = 0;

    static const engine::json::Schema<MainQuestRow>& schema();
};

class MainQuestTable : public TLib::Table<MainQuestRow> {
public:
    // The quest that follows row curId; null when curId has no row or its nextId is 0.
    MainQuestRow* getNextRow(int curId);
};
