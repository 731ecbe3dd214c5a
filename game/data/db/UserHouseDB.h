#pragma once
// The House user database.
#include "game/data/UserDatabase.h"

class UserHouseDB : public UserDatabase {
public:
    static const engine::json::Schema<UserHouseDB>& schema();
};
