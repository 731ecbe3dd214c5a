#pragma once
// The Map user database.
#include "game/data/UserDatabase.h"

class UserMapDB : public UserDatabase {
public:
    static const engine::json::Schema<UserMapDB>& schema();
};
