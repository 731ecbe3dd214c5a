#pragma once
// The Rod user database.
#include "game/data/UserDatabase.h"

class UserRodDB : public UserDatabase {
public:
    static const engine::json::Schema<UserRodDB>& schema();
};
