#include "game/data/db/UserDecoDB.h"

const engine::json::Schema<UserDecoDB>& UserDecoDB::schema() {
    static const engine::json::Schema<UserDecoDB> s = engine::json::Schema<UserDecoDB>().base(UserDatabase::schema());
    return s;
}
