#pragma once
// The Marina user database.
#include "game/data/UserDatabase.h"

class UserMarinaDB : public UserDatabase {
public:
    static const engine::json::Schema<UserMarinaDB>& schema();
};
