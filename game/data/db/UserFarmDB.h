#pragma once
// The island's farm, built and upgraded row by row through the Farm table;
// row id 0 means not built.
#include "game/data/db/UserBuildingDB.h"
#include "game/data/tables/FarmTable.h"

class UserFarmDB : public UserBuildingDB<UserFarmDB, FarmRow, FarmTable, eTable::Farm, eCommon::FarmDefaultId> {
public:
    static constexpr const char* kClassName = "UserFarmDB";
    static constexpr const char* kPieceName = "farm";
    static constexpr const char* kBuildingName = "Farm";

    static const engine::json::Schema<UserFarmDB>& schema();
};
