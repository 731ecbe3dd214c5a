#include "game/data/db/UserPlayDB.h"

const engine::json::Schema<UserPlayDB>& UserPlayDB::schema() {
    static const engine::json::Schema<UserPlayDB> s = engine::json::Schema<UserPlayDB>().base(UserDatabase::schema());
    return s;
}
