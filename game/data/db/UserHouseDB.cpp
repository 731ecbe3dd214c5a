/*
 * Maps the house's saved state to JSON: the base database's fields plus the row id, set through
 * setTableId.
 */
#include "game/data/db/UserHouseDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserHouseDB>& UserHouseDB::schema() {
    static const auto s = engine::json::Schema<UserHouseDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserHouseDB::tableId, &UserHouseDB::setTableId);
    return s;
}
