#pragma once
// The Buff user database.
#include "game/data/UserDatabase.h"

class UserBuffDB : public UserDatabase {
public:
    static const engine::json::Schema<UserBuffDB>& schema();
};
