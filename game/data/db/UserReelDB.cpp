#include "game/data/db/UserReelDB.h"

const engine::json::Schema<UserReelDB>& UserReelDB::schema() {
    static const engine::json::Schema<UserReelDB> s = engine::json::Schema<UserReelDB>().base(UserDatabase::schema());
    return s;
}
