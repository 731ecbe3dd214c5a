/*
 * Adds the farm's tableId to the base save fields, reading and writing it through its accessors.
 */
#include "game/data/db/UserFarmDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserFarmDB>& UserFarmDB::schema() {
    static const auto s = engine::json::Schema<UserFarmDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserFarmDB::tableId, &UserFarmDB::setTableId);
    return s;
}
