#pragma once
#include "game/data/tables/BuildingRow.h"

// One row per house level.
class HouseRow : public BuildingRow {
public:
    int cutsceneLinkId = 0;

    static const engine::json::Schema<HouseRow>& schema();
};

class HouseTable : public BuildingTable<HouseRow> {};
