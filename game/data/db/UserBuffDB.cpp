#include "game/data/db/UserBuffDB.h"

const engine::json::Schema<UserBuffDB>& UserBuffDB::schema() {
    static const engine::json::Schema<UserBuffDB> s = engine::json::Schema<UserBuffDB>().base(UserDatabase::schema());
    return s;
}
