#pragma once
#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/eQuestType.h"

// One row per quest goal kind; progress counts when both the event and its argument match.
class QuestTypeRow : public TLib::TableRow {
public:
    eQuestType questType{};
    int questArg = 0;
    int titleLinkId = 0;
    int descLinkId = 0;
    bool useDescArg = false;

    static const engine::json::Schema<QuestTypeRow>& schema();
};

class QuestTypeTable : public TLib::Table<QuestTypeRow> {};
