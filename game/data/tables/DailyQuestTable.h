#pragma once
#include <vector>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"

// One daily quest, open to a range of player levels.
class DailyQuestRow : public TLib::TableRow {
public:
    int minUserLevel = 0;
    int maxUserLevel = 0;
    int questTypeId = 0;
    int needQuestValue = 0;
    int itemLinkId = 0;
    int itemValue = 0;

    static const engine::json::Schema<DailyQuestRow>& schema();
};

class DailyQuestTable : public TLib::Table<DailyQuestRow> {
public:
    // Up to count different rows open to the level (minUserLevel <= level <=
    // maxUserLevel), drawn with equal weights, in draw order; fewer when
    // fewer rows are open.
    std::vector<DailyQuestRow*> getRandomQuests(int userLevel, int count);
};
