#include "game/data/db/UserSettingDB.h"

const engine::json::Schema<UserSettingDB>& UserSettingDB::schema() {
    static const engine::json::Schema<UserSettingDB> s = engine::json::Schema<UserSettingDB>().base(UserDatabase::schema());
    return s;
}
