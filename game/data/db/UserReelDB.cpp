/*
 * Saves the reel as its tableId alone, through getter and setter; the length percentage stays out
 * of the schema.
 */
#include "game/data/db/UserReelDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserReelDB>& UserReelDB::schema() {
    static const auto s = engine::json::Schema<UserReelDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserReelDB::tableId, &UserReelDB::setTableId);
    return s;
}
