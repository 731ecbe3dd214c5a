#pragma once
// The Farm user database.
#include "game/data/UserDatabase.h"

class UserFarmDB : public UserDatabase {
public:
    static const engine::json::Schema<UserFarmDB>& schema();
};
