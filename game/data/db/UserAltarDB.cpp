#include "game/data/db/UserAltarDB.h"

const engine::json::Schema<UserAltarDB>& UserAltarDB::schema() {
    static const engine::json::Schema<UserAltarDB> s = engine::json::Schema<UserAltarDB>().base(UserDatabase::schema());
    return s;
}
