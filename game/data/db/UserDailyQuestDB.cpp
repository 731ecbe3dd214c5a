#include "game/data/db/UserDailyQuestDB.h"

const engine::json::Schema<UserDailyQuestDB>& UserDailyQuestDB::schema() {
    static const engine::json::Schema<UserDailyQuestDB> s = engine::json::Schema<UserDailyQuestDB>().base(UserDatabase::schema());
    return s;
}
