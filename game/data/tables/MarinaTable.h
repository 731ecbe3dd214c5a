#pragma once
#include "game/data/tables/BuildingRow.h"

// One row per marina level.
class MarinaRow : public BuildingRow {
public:
    int cutsceneLinkId = 0;

    static const engine::json::Schema<MarinaRow>& schema();
};

class MarinaTable : public BuildingTable<MarinaRow> {};
