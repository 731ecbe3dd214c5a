#include "game/data/db/UserFarmDB.h"

const engine::json::Schema<UserFarmDB>& UserFarmDB::schema() {
    static const engine::json::Schema<UserFarmDB> s = engine::json::Schema<UserFarmDB>().base(UserDatabase::schema());
    return s;
}
