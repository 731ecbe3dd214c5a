/*
 * Maps the line's saved state to JSON: the base database's fields plus the row id, read back
 * through setTableId.
 */
#include "game/data/db/UserFishingLineDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserFishingLineDB>& UserFishingLineDB::schema() {
    static const auto s = engine::json::Schema<UserFishingLineDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserFishingLineDB::tableId, &UserFishingLineDB::setTableId);
    return s;
}
