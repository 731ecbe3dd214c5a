#include "game/data/db/UserItemDB.h"

const engine::json::Schema<UserItemDB>& UserItemDB::schema() {
    static const engine::json::Schema<UserItemDB> s = engine::json::Schema<UserItemDB>().base(UserDatabase::schema());
    return s;
}
