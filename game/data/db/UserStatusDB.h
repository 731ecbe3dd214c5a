#pragma once
// The Status user database.
#include "game/data/UserDatabase.h"

class UserStatusDB : public UserDatabase {
public:
    static const engine::json::Schema<UserStatusDB>& schema();
};
