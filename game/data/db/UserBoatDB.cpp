#include "game/data/db/UserBoatDB.h"

const engine::json::Schema<UserBoatDB>& UserBoatDB::schema() {
    static const engine::json::Schema<UserBoatDB> s = engine::json::Schema<UserBoatDB>().base(UserDatabase::schema());
    return s;
}
