/*
 * Describes the rod's save as one property, tableId, loaded through setTableId; power is not
 * stored.
 */
#include "game/data/db/UserRodDB.h"

#include "engine/json/Schema.h"

const engine::json::Schema<UserRodDB>& UserRodDB::schema() {
    static const auto s = engine::json::Schema<UserRodDB>()
                              .base(UserDatabase::schema())
                              .property("tableId", &UserRodDB::tableId, &UserRodDB::setTableId);
    return s;
}
