#include "game/data/db/UserMainQuestDB.h"

const engine::json::Schema<UserMainQuestDB>& UserMainQuestDB::schema() {
    static const engine::json::Schema<UserMainQuestDB> s = engine::json::Schema<UserMainQuestDB>().base(UserDatabase::schema());
    return s;
}
