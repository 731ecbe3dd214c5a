#pragma once
// The Carry user database.
#include "game/data/UserDatabase.h"

class UserCarryDB : public UserDatabase {
public:
    static const engine::json::Schema<UserCarryDB>& schema();
};
