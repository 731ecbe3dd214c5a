#include "game/data/db/UserMapDB.h"

const engine::json::Schema<UserMapDB>& UserMapDB::schema() {
    static const engine::json::Schema<UserMapDB> s = engine::json::Schema<UserMapDB>().base(UserDatabase::schema());
    return s;
}
