#include "game/data/db/UserRodDB.h"

const engine::json::Schema<UserRodDB>& UserRodDB::schema() {
    static const engine::json::Schema<UserRodDB> s = engine::json::Schema<UserRodDB>().base(UserDatabase::schema());
    return s;
}
