#include "game/data/db/UserHouseDB.h"

const engine::json::Schema<UserHouseDB>& UserHouseDB::schema() {
    static const engine::json::Schema<UserHouseDB> s = engine::json::Schema<UserHouseDB>().base(UserDatabase::schema());
    return s;
}
