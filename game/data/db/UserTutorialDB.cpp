#include "game/data/db/UserTutorialDB.h"

const engine::json::Schema<UserTutorialDB>& UserTutorialDB::schema() {
    static const engine::json::Schema<UserTutorialDB> s = engine::json::Schema<UserTutorialDB>().base(UserDatabase::schema());
    return s;
}
