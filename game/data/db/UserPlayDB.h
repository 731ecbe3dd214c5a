#pragma once
// The Play user database.
#include "game/data/UserDatabase.h"

class UserPlayDB : public UserDatabase {
public:
    static const engine::json::Schema<UserPlayDB>& schema();
};
