#include "game/data/db/UserInfoDB.h"

const engine::json::Schema<UserInfoDB>& UserInfoDB::schema() {
    static const engine::json::Schema<UserInfoDB> s = engine::json::Schema<UserInfoDB>().base(UserDatabase::schema());
    return s;
}
