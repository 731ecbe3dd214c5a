/*
 * Ties the saved tableId to its getter and setter, so loading goes through setTableId rather than
 * straight into a field.
 */
#include "game/data/db/UserMarinaDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserMarinaDB>& UserMarinaDB::schema() {
    static const auto s = engine::json::Schema<UserMarinaDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserMarinaDB::tableId, &UserMarinaDB::setTableId);
    return s;
}
