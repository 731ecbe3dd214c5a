#pragma once
// The Character user database.
#include "game/data/UserDatabase.h"

class UserCharacterDB : public UserDatabase {
public:
    static const engine::json::Schema<UserCharacterDB>& schema();
};
