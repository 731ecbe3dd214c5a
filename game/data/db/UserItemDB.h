#pragma once
// The Item user database.
#include "game/data/UserDatabase.h"

class UserItemDB : public UserDatabase {
public:
    static const engine::json::Schema<UserItemDB>& schema();
};
