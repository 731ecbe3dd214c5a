#pragma once
// The Info user database.
#include "game/data/UserDatabase.h"

class UserInfoDB : public UserDatabase {
public:
    static const engine::json::Schema<UserInfoDB>& schema();
};
