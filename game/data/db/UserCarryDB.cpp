#include "game/data/db/UserCarryDB.h"

const engine::json::Schema<UserCarryDB>& UserCarryDB::schema() {
    static const engine::json::Schema<UserCarryDB> s = engine::json::Schema<UserCarryDB>().base(UserDatabase::schema());
    return s;
}
