#include "game/data/db/UserChestDB.h"

const engine::json::Schema<UserChestDB>& UserChestDB::schema() {
    static const engine::json::Schema<UserChestDB> s = engine::json::Schema<UserChestDB>().base(UserDatabase::schema());
    return s;
}
