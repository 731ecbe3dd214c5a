/*
 * Adds a list of cut scene links to the common building row and table.
 */
#pragma once
#include <vector>

#include "game/data/tables/BuildingRow.h"

// One row per farm level.
class FarmRow : public BuildingRow {
public:
    std::vector<int> cutsceneLinkIds;

    static const engine::json::Schema<FarmRow>& schema();
};

class FarmTable : public BuildingTable<FarmRow> {};
