#pragma once
// The Chest user database.
#include "game/data/UserDatabase.h"

class UserChestDB : public UserDatabase {
public:
    static const engine::json::Schema<UserChestDB>& schema();
};
