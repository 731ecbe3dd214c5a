#include "game/data/db/UserFarmAnimalDB.h"

const engine::json::Schema<UserFarmAnimalDB>& UserFarmAnimalDB::schema() {
    static const engine::json::Schema<UserFarmAnimalDB> s = engine::json::Schema<UserFarmAnimalDB>().base(UserDatabase::schema());
    return s;
}
