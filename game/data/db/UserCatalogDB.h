#pragma once
// The Catalog user database.
#include "game/data/UserDatabase.h"

class UserCatalogDB : public UserDatabase {
public:
    static const engine::json::Schema<UserCatalogDB>& schema();
};
