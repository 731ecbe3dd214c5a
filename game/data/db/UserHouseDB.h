#pragma once
// The island's house, built and upgraded row by row through the House table;
// row id 0 means not built.
#include "game/data/db/UserBuildingDB.h"
#include "game/data/tables/HouseTable.h"

class UserHouseDB : public UserBuildingDB<UserHouseDB, HouseRow, HouseTable, eTable::House, eCommon::HouseDefaultId> {
public:
    static constexpr const char* kClassName = "UserHouseDB";
    static constexpr const char* kPieceName = "house";
    static constexpr const char* kBuildingName = "House";

    static const engine::json::Schema<UserHouseDB>& schema();
};
