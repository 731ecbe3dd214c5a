#include "game/data/db/UserCharacterDB.h"

const engine::json::Schema<UserCharacterDB>& UserCharacterDB::schema() {
    static const engine::json::Schema<UserCharacterDB> s = engine::json::Schema<UserCharacterDB>().base(UserDatabase::schema());
    return s;
}
