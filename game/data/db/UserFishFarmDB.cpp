#include "game/data/db/UserFishFarmDB.h"

const engine::json::Schema<UserFishFarmDB>& UserFishFarmDB::schema() {
    static const engine::json::Schema<UserFishFarmDB> s = engine::json::Schema<UserFishFarmDB>().base(UserDatabase::schema());
    return s;
}
