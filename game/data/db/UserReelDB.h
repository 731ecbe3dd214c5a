#pragma once
// The Reel user database.
#include "game/data/UserDatabase.h"

class UserReelDB : public UserDatabase {
public:
    static const engine::json::Schema<UserReelDB>& schema();
};
