/*
 * Declares the achievement row and its table. The table adds nothing of its own: loading and
 * lookup come from TLib::Table, the reading of fields from the row's schema().
 */
#pragma once
#include <string>

#include "engine/json/SchemaFwd.h"
#include "framework/core/table/Table.h"
#include "framework/core/table/TableRow.h"
#include "game/data/keys/AchievementType.h"

// An achievement goal; read by nothing in the game.
class AchievementsRow : public TLib::TableRow {
public:
    AchievementType achievementType{};
    int value = 0;
    std::string achievementId;

    static const engine::json::Schema<AchievementsRow>& schema();
};

class AchievementsTable : public TLib::Table<AchievementsRow> {};
