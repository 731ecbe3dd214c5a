#include "game/data/db/UserFishingLineDB.h"

const engine::json::Schema<UserFishingLineDB>& UserFishingLineDB::schema() {
    static const engine::json::Schema<UserFishingLineDB> s = engine::json::Schema<UserFishingLineDB>().base(UserDatabase::schema());
    return s;
}
