#include "game/data/db/UserCatalogDB.h"

const engine::json::Schema<UserCatalogDB>& UserCatalogDB::schema() {
    static const engine::json::Schema<UserCatalogDB> s = engine::json::Schema<UserCatalogDB>().base(UserDatabase::schema());
    return s;
}
