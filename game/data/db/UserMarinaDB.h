#pragma once
// The island's marina, built and upgraded row by row through the Marina table;
// row id 0 means not built.
#include "game/data/db/UserBuildingDB.h"
#include "game/data/tables/MarinaTable.h"

class UserMarinaDB
    : public UserBuildingDB<UserMarinaDB, MarinaRow, MarinaTable, eTable::Marina, eCommon::MarinaDefaultId> {
public:
    static constexpr const char* kClassName = "UserMarinaDB";
    static constexpr const char* kPieceName = "marina";
    static constexpr const char* kBuildingName = "Marina";

    static const engine::json::Schema<UserMarinaDB>& schema();
};
