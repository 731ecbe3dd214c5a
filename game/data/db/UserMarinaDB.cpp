#include "game/data/db/UserMarinaDB.h"

const engine::json::Schema<UserMarinaDB>& UserMarinaDB::schema() {
    static const engine::json::Schema<UserMarinaDB> s = engine::json::Schema<UserMarinaDB>().base(UserDatabase::schema());
    return s;
}
