#pragma once
// The Deco user database.
#include "game/data/UserDatabase.h"

class UserDecoDB : public UserDatabase {
public:
    static const engine::json::Schema<UserDecoDB>& schema();
};
