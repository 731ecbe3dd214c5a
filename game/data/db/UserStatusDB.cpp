#include "game/data/db/UserStatusDB.h"

const engine::json::Schema<UserStatusDB>& UserStatusDB::schema() {
    static const engine::json::Schema<UserStatusDB> s = engine::json::Schema<UserStatusDB>().base(UserDatabase::schema());
    return s;
}
